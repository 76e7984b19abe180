#include "ui/board/frmRecord.h"
#include "core/board/PieceRename.h"
#include "core/common/Language.h"
#include "platform/TranslationsFolder.h"

#include "core/boardlog/GameRecord.h"
#include "core/session/GHMW_base.h"
#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/print/PrintOutput.h"
#include "ui/widgets/Twips.h"

#include <QAbstractListModel>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QListView>
#include <QPushButton>

#include <algorithm>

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

/// The record's lines the filter lets through, for the list. It keeps the texts it has shown,
/// so that at each change it takes out only the lines from where the record differs and puts
/// in only those after: a step of a long game moves a line or two, not the whole list.
class RecordList : public QAbstractListModel {
public:
    /// A longer line is shown cut to this many characters (copied and saved whole): laying
    /// out megabytes of one line would hold the window.
    static constexpr qsizetype kShownChars = 2000;

    explicit RecordList(QObject *parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        if (role == Qt::DisplayRole) {
            const QString &text = m_texts[m_rows[index.row()]];
            return text.size() > kShownChars ? text.left(kShownChars) + u'…' : text;
        }
        // Every row as wide as the widest: the list lays out rows of one size at once.
        if (role == Qt::SizeHintRole)
            return m_rowSize;
        return {};
    }

    /// Follows `record` for the lines of `piece` (all for -1), named in them by any of `names`.
    void Follow(const QList<RecordLine> &record, int piece, const QStringList &names)
    {
        if (piece != m_piece || names != m_names) {
            beginResetModel();
            m_piece = piece;
            m_names = names;
            m_texts.clear();
            m_rows = take(record, 0);
            endResetModel();
            return;
        }
        const qsizetype shared = GameRecord::SharedStart(m_texts, record);
        const qsizetype kept = std::lower_bound(m_rows.begin(), m_rows.end(), shared) - m_rows.begin();
        if (kept < m_rows.size()) {
            beginRemoveRows({}, int(kept), int(m_rows.size() - 1));
            m_rows.resize(kept);
            endRemoveRows();
        }
        m_texts.resize(shared);
        const QList<qsizetype> added = take(record, shared);
        if (added.isEmpty())
            return;
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added.size() - 1));
        m_rows += added;
        endInsertRows();
    }

    /// The texts of the lines shown, whole.
    QStringList Shown() const
    {
        QStringList lines;
        lines.reserve(m_rows.size());
        for (const qsizetype row : m_rows)
            lines << m_texts[row];
        return lines;
    }

    /// The row size for the list's font: its line height and the widest line's width. The
    /// longest line by characters stands for the widest: measuring every line would cost what
    /// the list saves.
    bool Measure(const QFontMetrics &metrics)
    {
        qsizetype longest = -1;
        for (const qsizetype row : m_rows) {
            if (longest < 0 || m_texts[row].size() > m_texts[longest].size())
                longest = row;
        }
        const QString text = longest < 0 ? QString() : m_texts[longest].left(kShownChars);
        const QSize size(metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth(), metrics.height() + 2);
        if (size == m_rowSize)
            return false;
        m_rowSize = size;
        return true;
    }

private:
    // Takes the record's lines from `from` on; gives those the filter lets through.
    QList<qsizetype> take(const QList<RecordLine> &record, qsizetype from)
    {
        QList<qsizetype> rows;
        // Only when taken whole: a reserve at every step would copy the list each time.
        if (from == 0)
            m_texts.reserve(record.size());
        for (qsizetype i = from; i < record.size(); ++i) {
            const RecordLine &line = record[i];
            m_texts << line.text;
            // A line read back from a file knows no piece: it is one of the piece's when it names it.
            const bool ofPiece =
                line.piece == m_piece ||
                (line.piece < 0 && std::any_of(m_names.begin(), m_names.end(),
                                               [&line](const QString &name) { return names(line.text, name); }));
            if (m_piece < 0 || ofPiece)
                rows << i;
        }
        return rows;
    }

    QStringList m_texts;     ///< the record's texts as last followed
    QList<qsizetype> m_rows; ///< the lines shown, by their place in the record
    int m_piece = -2;
    QStringList m_names;
    QSize m_rowSize;
};

frmRecord::frmRecord(const GHMW_base &base, const Platform &platform, QWidget *parent)
    : QDialog(parent), m_base(base), m_platform(platform)
{
    setObjectName(QStringLiteral("frmRecord"));
    setWindowTitle(tr("行動記録"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::ToPixels(7200), Twips::ToPixels(5400));

    cboPiece = new QComboBox(this);
    cboPiece->setObjectName(QStringLiteral("cboPiece"));
    Twips::Place(cboPiece, 120, 120, 2400, 300);

    m_lines = new RecordList(this);
    lstRecord = new QListView(this);
    lstRecord->setObjectName(QStringLiteral("lstRecord"));
    lstRecord->setUniformItemSizes(true);
    lstRecord->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecord->setModel(m_lines);
    Twips::Place(lstRecord, 120, 540, 6960, 4200);

    auto button = [this](const QString &name, const QString &caption, double left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        Twips::Place(b, left, 4860, 1215, 375);
        return b;
    };
    cmdCopy = button(QStringLiteral("cmdCopy"), tr("コピー"), 3240);
    cmdSave = button(QStringLiteral("cmdSave"), tr("保存"), 4560);
    cmdClose = button(QStringLiteral("cmdClose"), tr("閉じる"), 5880);
    cmdPrint = button(QStringLiteral("cmdPrint"), tr("印刷…"), 120);
    cmdPdf = button(QStringLiteral("cmdPdf"), tr("PDFに保存…"), 1440);

    connect(cboPiece, &QComboBox::currentIndexChanged, this, &frmRecord::cboPiece_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmRecord::cmdCopy_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmRecord::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRecord::cmdPrint_Click);
    connect(cmdPdf, &QPushButton::clicked, this, &frmRecord::cmdPdf_Click);

    // The names the English interface gives, for a record it wrote; without the translation
    // only the Japanese ones are looked for.
    [[maybe_unused]] const bool english =
        m_english.load(Language::CatalogueName(Language::Interface::English), TranslationsFolder());

    // Every change of the board may add a line or rename a piece.
    connect(&m_base.session, &BoardSession::changed, this, &frmRecord::ShowRecord);
    ShowRecord();
}

QStringList frmRecord::namesOf(int piece) const
{
    // A record written in either language names the piece as that language showed it: a name
    // the board starts with differs between them, the user's own is the same.
    const QString name = m_base.board().Name(piece);
    QStringList names{name};
    if (name == PieceRename::DefaultName(piece)) {
        names << PieceRename::ShownName(name);
        const QString english = m_english.translate("PieceRename", "未設定%1");
        if (!english.isEmpty())
            names << english.arg(piece + 1);
    }
    names.removeDuplicates();
    return names;
}

void frmRecord::ShowRecord()
{
    // Entry 0 lets every line through, entry p + 1 those of piece p.
    const int chosen = std::max(0, cboPiece->currentIndex());
    {
        const QSignalBlocker quiet(cboPiece);
        QStringList entries{tr("全ての駒")};
        for (const QString &name : m_base.board().names)
            entries << PieceRename::ShownName(name);
        if (cboPiece->count() != entries.size()) {
            cboPiece->clear();
            cboPiece->addItems(entries);
        }
        for (int i = 0; i < entries.size(); ++i)
            cboPiece->setItemText(i, entries[i]);
        cboPiece->setCurrentIndex(chosen);
    }
    const int piece = cboPiece->currentIndex() - 1;
    m_lines->Follow(m_base.session.record(), piece, piece < 0 ? QStringList() : namesOf(piece));
    if (m_lines->Measure(lstRecord->fontMetrics()))
        lstRecord->doItemsLayout(); // the rows' size is taken at a layout
    lstRecord->scrollToBottom();
}

QStringList frmRecord::shownLines() const
{
    return m_lines->Shown();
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

RecordPrint::Document frmRecord::printed() const
{
    return RecordPrint::Build(m_base.board().mapFile, QDate::currentDate(), shownLines());
}

void frmRecord::cmdPrint_Click()
{
    PrintOutput::Print(this, PrintDocument::Record(printed()));
}

void frmRecord::cmdPdf_Click()
{
    PrintOutput::SavePdf(this, m_platform, m_base.gsFolder, tr("行動記録.pdf"), PrintDocument::Record(printed()));
}
