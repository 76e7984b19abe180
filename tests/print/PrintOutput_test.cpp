#include "core/print/RecordSheet.h"
#include "core/unitdata/Catalog.h"
#include "core/unitdata/Registration.h"
#include "support/BoardDriver.h"
#include "support/ModalDriver.h"
#include "ui/board/frmRecord.h"
#include "ui/print/PrintOutput.h"
#include "ui/unitdata/frmShow.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The PDF names an ideograph that shares its glyph with a radical by the radical (用 comes
// back as ⽤, the first character of the font that has the glyph): text read back gets the
// ideograph again, the first of the font's with that glyph, and loses its blanks, which
// poppler puts where the layout leaves room.
QString plain(QString text)
{
    static const QHash<char16_t, char16_t> ideographOf = [] {
        QHash<char16_t, char16_t> map;
        const QRawFont font = QRawFont::fromFont(QFont(u"Noto Sans CJK JP"_s));
        QString ideographs, radicals;
        for (char16_t c = 0x4E00; c <= 0x9FFF; ++c)
            ideographs += QChar(c);
        for (char16_t c = 0x2E80; c <= 0x2FDF; ++c)
            radicals += QChar(c);
        const QList<quint32> ig = font.glyphIndexesForString(ideographs);
        const QList<quint32> rg = font.glyphIndexesForString(radicals);
        QHash<quint32, char16_t> first;
        for (qsizetype i = ig.size() - 1; i >= 0; --i)
            first[ig[i]] = ideographs[i].unicode();
        for (qsizetype i = 0; i < rg.size(); ++i) {
            if (rg[i] && first.contains(rg[i]))
                map[radicals[i].unicode()] = first[rg[i]];
        }
        return map;
    }();
    for (QChar &c : text) {
        if (const auto found = ideographOf.find(c.unicode()); found != ideographOf.end())
            c = QChar(*found);
    }
    text.remove(QRegularExpression(u"[ \\t]"_s));
    return text;
}

// The text of a PDF as poppler reads it back, in its compatibility form; empty when it cannot.
QString pdfText(const QString &path, int page = 0)
{
    QProcess p;
    QStringList args{u"-layout"_s};
    if (page > 0)
        args << u"-f"_s << QString::number(page) << u"-l"_s << QString::number(page);
    p.start(u"pdftotext"_s, args << path << u"-"_s);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return plain(QString::fromUtf8(p.readAllStandardOutput()));
}

int pdfPages(const QString &path)
{
    return int(pdfText(path).count(u'\f'));
}

void registerExample(GHMW_base &base, const QString &folder, int piece, int design)
{
    if (!QFileInfo::exists(folder + u"/GHUD.txt"_s))
        QVERIFY(QFile::copy(QStringLiteral(GH_EXAMPLES) + u"/GHUD.txt"_s, folder + u"/GHUD.txt"_s));
    QCOMPARE(Catalog::LoadCatalog(base.gsCatalog, folder).outcome, Catalog::LoadResult::Outcome::Read);
    Board board = base.board();
    QVERIFY(Registration::RegisterFromCatalog(board, base.gsCatalog, piece, design).registered);
    base.session.amend(board);
}

// Every value a sheet holds, each as it must be found in the printed text.
QStringList valuesOf(const RecordSheet::Sheet &s)
{
    QStringList v{s.title, s.pieceName, s.mark, s.colorText, s.turn};
    if (s.design.isEmpty())
        return v << RecordSheet::NoUnitData();
    v << s.design << s.status << QString::number(s.weight) << RecordSheet::MovementText(s)
      << QString::number(s.heatSinks);
    for (const RecordSheet::Boxes &b : s.armor + s.structure)
        v << b.label << b.Figures();
    for (const RecordSheet::Equipment &e : s.equipment)
        v << e.name << e.location << e.amount;
    for (const RecordSheet::Ammo &a : s.ammo)
        v << a.name << RecordSheet::ShotsText(a.shots);
    v.removeAll(QString());
    for (QString &value : v)
        value = plain(value);
    return v;
}

// A line of the text holds these words in this order, with only blanks between them.
bool hasRow(const QString &text, const QStringList &words)
{
    QString row;
    for (const QString &w : words)
        row += plain(w);
    for (const QString &line : text.split(u'\n')) {
        if (line.contains(row))
            return true;
    }
    return false;
}

// A board of two registered pieces, the second damaged and wrecked.
void setUpBoard(BoardFixture &w)
{
    registerExample(w.base, w.prog.path(), 4, 4);
    registerExample(w.base, w.prog.path(), 9, 2);
    EditBoard(w.base, [](Board &b) {
        b.names[4] = u"青5"_s;
        b.names[9] = u"赤10"_s;
        b.turn = 7;
        PieceState &p = b.state.pieces.edit(9);
        p.Caption = u"Z"_s;
        p.BackColor = 0x0000C000;
        MechRecord &m = b.gMech.edit(9);
        m.iArmor[0] = 2;
        m.iArmor[1] = 3;
        m.iArmor[9] = 0;
        m.iStruct[1] = 1;
        m.iStruct[6] = 0;
        m.sStatus = u"大破"_s;
        b.giAmmo.edit(9)[0] = 17;
    });
}

} // namespace

class PrintOutput_test : public QObject {
    Q_OBJECT
private slots:
    void sheetsMenuAfterTheDescribedItems()
    {
        BoardFixture w;
        auto *menu = w.board.menuBar()->findChild<QMenu *>(u"mnuKitai"_s);
        QStringList names;
        for (QAction *a : menu->actions())
            names << a->objectName();
        QCOMPARE(names, (QStringList{u"mnuRegist"_s, u"mnuData"_s, u"mnuDamage"_s, u"mnuSepSheet"_s, u"mnuSheetPrint"_s,
                                     u"mnuSheetPreview"_s, u"mnuSheetPdf"_s, u"mnuSepSheets"_s, u"mnuSheetsPrint"_s,
                                     u"mnuSheetsPreview"_s, u"mnuSheetsPdf"_s}));
        QCOMPARE(w.action(u"mnuRegist"_s)->text(), u"機体登録"_s);
        QCOMPARE(w.action(u"mnuSheetPdf"_s)->text(), u"記録用紙をPDFに保存…"_s);
    }

    // Every value of a registered piece and of a damaged one is read back from the PDF, one
    // sheet a page, in piece order.
    void everySheetInThePdf()
    {
        BoardFixture w;
        setUpBoard(w);
        const QString pdf = w.logs.filePath(u"sheets.pdf"_s);
        w.seams.fileDialog.choices = {pdf};
        w.action(u"mnuSheetsPdf"_s)->trigger();
        QVERIFY(w.shown().isEmpty());
        QCOMPARE(w.calls().size(), 1);
        QCOMPARE(w.calls()[0].request.title, u"PDFに保存"_s);
        QCOMPARE(w.calls()[0].request.defaultExt, u"pdf"_s);
        QVERIFY(QFileInfo::exists(pdf));
        QCOMPARE(ContentOf(pdf).left(5), QByteArray("%PDF-"));
        QCOMPARE(pdfPages(pdf), 2);

        const int pieces[] = {4, 9};
        for (int page = 1; page <= 2; ++page) {
            const RecordSheet::Sheet s = RecordSheet::Build(w.base.board(), pieces[page - 1]);
            const QString text = pdfText(pdf, page);
            for (const QString &value : valuesOf(s))
                QVERIFY2(text.contains(value), qPrintable(u"page %1 lacks %2"_s.arg(page).arg(value)));
            // Each location's name stands beside its figures.
            for (const RecordSheet::Boxes &b : s.armor + s.structure)
                QVERIFY2(hasRow(text, {b.label, b.Figures()}), qPrintable(b.label + u' ' + b.Figures()));
            QVERIFY(text.contains(plain(RecordSheet::PageText(page, 2))));
        }
        const QString damaged = pdfText(pdf, 2);
        QVERIFY(damaged.contains(plain(u"大破"_s)));
        QVERIFY(hasRow(damaged, {u"頭部"_s, u"2 / "_s + QString::number(w.base.board().gMech[9].iArmorMax[0])}));
        QVERIFY(damaged.contains(plain(u"残弾 17"_s)));
        QVERIFY(damaged.contains(plain(u"7R"_s)));
        QVERIFY(damaged.contains(plain(u"&H0000C000&"_s)));
    }

    void chosenPieceOnly()
    {
        BoardFixture w;
        setUpBoard(w);
        w.lstMech()->setCurrentRow(9);
        const QString pdf = w.logs.filePath(u"one.pdf"_s);
        w.seams.fileDialog.choices = {pdf};
        w.action(u"mnuSheetPdf"_s)->trigger();
        QCOMPARE(w.calls()[0].request.fileName, u"記録用紙_赤10.pdf"_s);
        QCOMPARE(pdfPages(pdf), 1);
        QVERIFY(pdfText(pdf).contains(plain(u"記録用紙：赤10"_s)));
    }

    void noRegisteredPiece()
    {
        BoardFixture w;
        w.action(u"mnuSheetsPdf"_s)->trigger();
        QVERIFY(w.calls().isEmpty());
        QCOMPARE(w.shown().size(), 1);
        QCOMPARE(w.shown()[0].text, u"機体データが登録された機体がありません。"_s);
    }

    void cancelledDialogWritesNothing()
    {
        BoardFixture w;
        setUpBoard(w);
        w.action(u"mnuSheetsPdf"_s)->trigger();
        QCOMPARE(w.calls().size(), 1);
        QVERIFY(QDir(w.logs.path()).isEmpty());
        QVERIFY(w.shown().isEmpty());
    }

    void unwritableFolderIsTold()
    {
        BoardFixture w;
        setUpBoard(w);
        w.seams.fileDialog.choices = {w.logs.filePath(u"no/such/folder/x.pdf"_s)};
        w.action(u"mnuSheetsPdf"_s)->trigger();
        QCOMPARE(w.shown().size(), 1);
        QVERIFY(w.shown()[0].text.startsWith(u"PDFファイルを書き込めません。"_s));
    }

    // The data view's own buttons give the sheet of the piece it shows; its described
    // controls stay where they are.
    void fromTheDataView()
    {
        BoardFixture w;
        setUpBoard(w);
        frmShow view(w.base, w.seams.platform, 9, &w.board);
        QCOMPARE(view.findChild<QPushButton *>(u"cmdEnd"_s)->isDefault(), true);
        auto *cmdPdf = view.findChild<QPushButton *>(u"cmdPdf"_s);
        QVERIFY(cmdPdf);
        QCOMPARE(cmdPdf->text(), u"PDFに保存…"_s);
        QVERIFY(!cmdPdf->geometry().intersects(view.findChild<QWidget *>(u"lstSpec"_s)->geometry()));
        QVERIFY(!cmdPdf->geometry().intersects(view.findChild<QWidget *>(u"cmdEnd"_s)->geometry()));
        const QString pdf = w.logs.filePath(u"view.pdf"_s);
        w.seams.fileDialog.choices = {pdf};
        QTest::mouseClick(cmdPdf, Qt::LeftButton);
        const QString text = pdfText(pdf);
        for (const QString &value : valuesOf(RecordSheet::Build(w.base.board(), 9)))
            QVERIFY2(text.contains(value), qPrintable(value));
    }

    void previewShowsTheSheets()
    {
        BoardFixture w;
        setUpBoard(w);
        int pages = -1;
        WhenModalShown([&](QWidget *dialog) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog);
            if (preview) {
                // The preview lays out its pages once shown.
                QTest::qWait(50);
                if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
                    pages = widget->pageCount();
            }
            dialog->close();
        });
        w.action(u"mnuSheetsPreview"_s)->trigger();
        QCOMPARE(pages, 2);
    }

    // The game's record with its map and the day.
    void recordInThePdf()
    {
        BoardFixture w;
        setUpBoard(w);
        // A few steps for the record.
        w.place(4, QPoint(100, 100));
        w.key(Qt::Key_2);
        w.place(9, QPoint(200, 160));
        EditBoard(w.base, [](Board &b) { b.mapFile = u"/somewhere/forest.jpg"_s; });
        frmRecord record(w.base, w.seams.platform, &w.board);
        const QString pdf = w.logs.filePath(u"record.pdf"_s);
        w.seams.fileDialog.choices = {pdf};
        QTest::mouseClick(record.findChild<QPushButton *>(u"cmdPdf"_s), Qt::LeftButton);
        QCOMPARE(w.calls().last().request.fileName, u"行動記録.pdf"_s);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(plain(u"行動記録"_s)));
        QVERIFY(text.contains(plain(u"マップ：forest.jpg"_s)));
        QVERIFY(text.contains(QDate::currentDate().toString(u"yyyy/MM/dd"_s)));
        QVERIFY(!w.base.session.record().isEmpty());
        for (const RecordLine &line : w.base.session.record())
            QVERIFY2(text.contains(plain(line.text.simplified().left(20))), qPrintable(line.text));
    }

    // A record longer than a page goes on over as many pages as it takes, each numbered.
    void longRecordTakesPages()
    {
        QStringList lines;
        for (int i = 0; i < 400; ++i)
            lines << u"第%1行 "_s.arg(i) + QString(i % 50 == 0 ? 300 : 10, u'あ');
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"long.pdf"_s);
        QVERIFY(!PrintOutput::WritePdf(pdf, PrintDocument::Record(RecordPrint::Build({}, QDate(2026, 1, 2), lines))));
        const int pages = pdfPages(pdf);
        QVERIFY2(pages >= 5, qPrintable(QString::number(pages)));
        const QString all = pdfText(pdf);
        for (int i = 0; i < 400; i += 37)
            QVERIFY(all.contains(plain(u"第%1行"_s.arg(i))));
        QVERIFY(all.contains(plain(RecordPrint::PageText(pages, pages))));
        QVERIFY(all.contains(plain(u"日付：2026/01/02"_s)));
    }
};

QTEST_MAIN(PrintOutput_test)
#include "PrintOutput_test.moc"
