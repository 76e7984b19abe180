/*
 * Shows a modal QMessageBox and translates the way it closed into an Answer. The Message overload
 * only picks an icon and a button set by kind, then goes through the virtual Show, so another
 * implementation of the seam answers those calls as well. The Qt version fills in texts, icon and
 * buttons, widens the layout to suit the title, and blocks in exec() until the box closes.
 */
#include "platform/MessageBoxSeam.h"

#include "core/common/AppTitle.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

MessageBoxSeam::Answer QtMessageBox::Show(QWidget *parent, const QString &text, const QString &title, Icon icon,
                                          Buttons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? ApplicationTitle() : title);
    // A message may quote a file or the user: what it says is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Buttons::SaveDiscardCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Enter saves and Escape or the frame's close button cancels, so Discard is the answer
        // only when that button itself is chosen.
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // The window manager writes the title into the frame beside its icon and buttons: a box
    // narrower than that shows its title cut ("ログファ… 保存完了").
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        // Needs the window title already set, since its width is measured here. Six line heights
        // are added for the frame's parts: a 200 pixel title in a font 20 high asks for 200 + 120
        // = 320 pixels. The spacer has no height and spans every column of a new last row, so it
        // only sets a least width; the grid owns it.
        const int room = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 6 * box.fontMetrics().height();
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    // Any other result becomes the declining answer of the set shown, or Ok when Ok was the sole
    // button, so callers get only answers their buttons allow.
    default:
        // The window frame closes a box as its escape button would.
        return buttons == Buttons::YesNo                                               ? Answer::No
               : buttons == Buttons::OkCancel || buttons == Buttons::SaveDiscardCancel ? Answer::Cancel
                                                                                       : Answer::Ok;
    }
}

MessageBoxSeam::Answer MessageBoxSeam::Show(QWidget *parent, const Message &message)
{
    using Kind = Message::Kind;
    switch (message.kind) {
    case Kind::Information:
        return Show(parent, message.text, message.title, Icon::Information, Buttons::Ok);
    case Kind::Warning:
        return Show(parent, message.text, message.title, Icon::Exclamation, Buttons::Ok);
    // Agreement comes back as Answer::Ok here, not Yes as for YesNoQuestion; callers must compare
    // accordingly.
    case Kind::OverwriteQuestion:
        return Show(parent, message.text, message.title, Icon::Exclamation, Buttons::OkCancel);
    case Kind::Error:
        return Show(parent, message.text, message.title, Icon::Critical, Buttons::Ok);
    case Kind::YesNoQuestion:
        return Show(parent, message.text, message.title, Icon::Information, Buttons::YesNo);
    }
    // Reached only by a value outside the enumerators; no box is shown then. Without a default
    // label the compiler can warn about a new kind left unhandled.
    return Answer::Ok;
}
