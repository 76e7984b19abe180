/*
 * Hands the caller-set properties to the dialog seam as one request and turns the optional path it
 * returns into a Result.
 */
#include "ui/board/cmMap.h"

#include "platform/FileDialogSeam.h"

cmMap::cmMap(FileDialogSeam &dialog, QWidget *owner) : m_dialog(dialog), m_owner(owner)
{
}

cmMap::Result cmMap::ShowOpen()
{
    return show(false);
}

cmMap::Result cmMap::ShowSave()
{
    return show(true);
}

cmMap::Result cmMap::show(bool save)
{
    FileDialogRequest request;
    request.initDir = InitDir;
    request.title = DialogTitle;
    request.filter = Filter;
    request.moreFilters = MoreFilters;
    request.filterIndex = FilterIndex;
    // Saving drops bit 4096, so Flags of 4098 go out as 2; the property itself stays unchanged for
    // the next open.
    request.flags = save ? (Flags & ~kFileMustExist) : Flags;
    request.fileName = FileName;
    request.defaultExt = DefaultExt;
    const std::optional<QString> chosen =
        save ? m_dialog.ShowSave(m_owner, request) : m_dialog.ShowOpen(m_owner, request);
    if (!chosen)
        return CancelError ? Result::CancelError : Result::Cancelled;
    // The next show starts from this path unless the caller resets FileName.
    FileName = *chosen;
    return Result::Confirmed;
}
