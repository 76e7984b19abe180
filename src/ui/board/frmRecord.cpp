#include "ui/board/frmRecord.h"

#include "core/boardlog/GameRecord.h"
#include "core/session/GHMW_base.h"
#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/widgets/Twips.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>

namespace {

// True when `text` holds `name` as a whole name: "未設定1" is not in "未設定12".
bool names(const QString &text, const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        if (end >= text.size() || !text[end].isDigit())
            return true;
    }
    return false;
}

} // namespace

frmRecord::frmRecord(const GHMW_base &base, const Platform &platform, QWidget *parent)
    : QDialog(parent), m_base(base), m_platform(platform)
{
    setObjectName(QStringLiteral("frmRecord"));
    setWindowTitle(QStringLiteral("行動記録"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::ToPixels(7200), Twips::ToPixels(5400));

    cboPiece = new QComboBox(this);
    cboPiece->setObjectName(QStringLiteral("cboPiece"));
    Twips::Place(cboPiece, 120, 120, 2400, 300);

    lstRecord = new QListWidget(this);
    lstRecord->setObjectName(QStringLiteral("lstRecord"));
    Twips::Place(lstRecord, 120, 540, 6960, 4200);

    auto button = [this](const QString &name, const QString &caption, double left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        Twips::Place(b, left, 4860, 1215, 375);
        return b;
    };
    cmdCopy = button(QStringLiteral("cmdCopy"), QStringLiteral("コピー"), 3240);
    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("保存"), 4560);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("閉じる"), 5880);

    connect(cboPiece, &QComboBox::currentIndexChanged, this, &frmRecord::cboPiece_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmRecord::cmdCopy_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmRecord::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    // Every change of the board may add a line or rename a piece.
    connect(&m_base.session, &BoardSession::changed, this, &frmRecord::ShowRecord);
    ShowRecord();
}

void frmRecord::ShowRecord()
{
    // Entry 0 lets every line through, entry p + 1 those of piece p.
    const int chosen = std::max(0, cboPiece->currentIndex());
    {
        const QSignalBlocker quiet(cboPiece);
        const QStringList entries = QStringList{QStringLiteral("全ての駒")} + m_base.board().names;
        if (cboPiece->count() != entries.size()) {
            cboPiece->clear();
            cboPiece->addItems(entries);
        }
        for (int i = 0; i < entries.size(); ++i)
            cboPiece->setItemText(i, entries[i]);
        cboPiece->setCurrentIndex(chosen);
    }
    lstRecord->clear();
    lstRecord->addItems(shownLines());
    lstRecord->scrollToBottom();
}

QStringList frmRecord::shownLines() const
{
    const int piece = cboPiece->currentIndex() - 1;
    const QString name = m_base.board().Name(piece);
    QStringList lines;
    for (const RecordLine &line : m_base.session.record()) {
        // A line read back from a file knows no piece: it is one of the piece's when it names it.
        const bool ofPiece = line.piece == piece || (line.piece < 0 && names(line.text, name));
        if (piece < 0 || ofPiece)
            lines << line.text;
    }
    return lines;
}

void frmRecord::cboPiece_Click()
{
    ShowRecord();
}

void frmRecord::cmdCopy_Click()
{
    QGuiApplication::clipboard()->setText(shownLines().join(u'\n'));
}

void frmRecord::cmdSave_Click()
{
    FileDialogRequest request;
    request.initDir = m_platform.programFolder;
    request.title = GameRecord::SaveTitle();
    request.filter = GameRecord::SaveFilter();
    request.defaultExt = GameRecord::SaveExt();
    const std::optional<QString> path = m_platform.fileDialog.ShowSave(this, request);
    if (!path || path->isEmpty())
        return;
    if (const auto failed = GameRecord::WriteLines(*path, shownLines()))
        m_platform.messages.Show(this, *failed);
}
