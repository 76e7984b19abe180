// The files users bring from their own machines, through the program's real readers: the
// board log (restored, then saved again), the unit catalogue and the settings file. Each is
// read as the text it holds, and each CP932 one is written back byte for byte.
#include "board/BoardWorld.h"

#include "core/boardlog/BoardLogFormat.h"
#include "core/common/SettingsFile.h"
#include "core/common/TextFile.h"
#include "core/unitdata/Catalog.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kBom("\xEF\xBB\xBF", 3);
// Stands in a fixture line for the text under test; it is ASCII, so the line's bytes are the
// same in every encoding but for the text.
const QByteArray kSlot("@TEXT@");

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file: its lines with the text's bytes in the slot, CR LF ends, a mark in front when asked.
QByteArray fileOf(const QList<QByteArray> &lines, const QByteArray &textBytes, bool bom)
{
    QByteArray out = bom ? kBom : QByteArray();
    for (QByteArray line : lines)
        out += line.replace(kSlot, textBytes) + "\r\n";
    return out;
}

} // namespace

class TextFileReaders_test : public QObject {
    Q_OBJECT

    // The one table of files every reader is tried with.
    static void fixtures()
    {
        QTest::addColumn<QByteArray>("textBytes"); // the text as it stands in the file
        QTest::addColumn<bool>("bom");             // a UTF-8 byte-order mark in front
        QTest::addColumn<QString>("text");         // what the reader must make of it
        QTest::addColumn<bool>("cp932");           // the file is CP932: written back byte for byte
        // The two kana rows are valid UTF-8 as well ("ý", "ýıϯƬ"), of two-byte sequences only.
        QTest::newRow("CP932 half-width kana C3 BD") << QByteArray("\xC3\xBD") << false << u"ﾃｽ"_s << true;
        QTest::newRow("CP932 half-width kana run")
            << QByteArray("\xC3\xBD\xC4\xB1\xCF\xAF\xC6\xAC") << false << u"ﾃｽﾄｱﾏｯﾆｬ"_s << true;
        QTest::newRow("CP932 with kanji")
            << QByteArray("\x83\x41\x83\x67\x83\x89\x83\x58\x91\xE0\x92\xB7") << false << u"アトラス隊長"_s << true;
        QTest::newRow("UTF-8 Japanese without mark")
            << QByteArray("\xE3\x82\xA2\xE3\x83\x88\xE3\x83\xA9\xE3\x82\xB9\xE9\x9A\x8A\xE9\x95\xB7") << false
            << u"アトラス隊長"_s << false;
        QTest::newRow("UTF-8 with mark") << QByteArray("\xE3\x82\xA2\xE3\x83\x88\xE3\x83\xA9\xE3\x82\xB9\xEF\xBD\xBD")
                                         << true << u"アトラスｽ"_s << false;
        QTest::newRow("ASCII only") << QByteArray("Atlas") << false << u"Atlas"_s << true;
    }

    struct Row {
        QByteArray textBytes;
        bool bom;
        QString text;
        bool cp932;
    };
    // The current row of the table.
    static Row fetched()
    {
        QFETCH(QByteArray, textBytes);
        QFETCH(bool, bom);
        QFETCH(QString, text);
        QFETCH(bool, cp932);
        return {textBytes, bom, text, cp932};
    }

private slots:
    void boardLog_data() { fixtures(); }
    // A board log restored through the board window, then saved through it: the piece's name
    // and status are the text, and a CP932 log comes back byte for byte.
    void boardLog()
    {
        const auto [textBytes, bom, text, cp932] = fetched();
        QTemporaryDir prog;
        QTemporaryDir logs;
        const QString map = WritePicture(logs.path(), u"map.jpg"_s, 320, 240);
        Board unit;
        unit.gMech.edit(5).sStatus = QString::fromLatin1(kSlot);
        PieceState piece;
        piece.counter = {1200, 3000, false};
        piece.Caption = u"6"_s;
        piece.BackColor = 255;
        const QString line = BoardLogFormat::BuildPieceLine(5, piece, QString::fromLatin1(kSlot), unit.gMech[5],
                                                            unit.giAmmo[5], unit.gsAmmoName[5]);
        const QByteArray bytes = fileOf({map.toLatin1() + ",2", line.toLatin1()}, textBytes, bom);
        const QString first = logs.filePath(u"first.log"_s);
        QVERIFY(writeFile(first, bytes));

        BoardWorld w{prog.path()};
        w.restore(first);
        QVERIFY(w.seams.messages.shown.isEmpty());
        QCOMPARE(w.board.findChild<QListWidget *>(u"lstMech"_s)->item(5)->text(), text);
        QCOMPARE(w.base.board().gMech[5].sStatus, text);

        const QString second = logs.filePath(u"second.log"_s);
        w.seams.fileDialog.choices = {second};
        w.board.findChild<QPushButton *>(u"cmdSave"_s)->click();
        const QByteArray saved = contentOf(second);
        if (cp932)
            QCOMPARE(saved, bytes);
        else
            QCOMPARE(TextFile::DecodeLines(saved), TextFile::DecodeLines(bytes));
        // CP932 holds every text of the table, so nothing is written as UTF-8.
        QVERIFY(!saved.startsWith(kBom));
    }

    void catalogue_data() { fixtures(); }
    // The catalogue's entries name the design as the file does; read and written again, a
    // CP932 catalogue keeps its bytes.
    void catalogue()
    {
        const auto [textBytes, bom, text, cp932] = fetched();
        QTemporaryDir prog;
        const QByteArray bytes =
            fileOf({"\"GHX-10A,@TEXT@,20,6,9,6,10,3,6,4,4,3,3,4,4,6,10,3,6,2,6,2,5,5,7,7,2,-,7\"",
                    "\"GHX-25S,Second,25,5,8,0,10,3,8,6,6,4,4,6,6,6,15,5,12,4,12,4,9,9,13,13,0,-,7\""},
                   textBytes, bom);
        const QString path = QDir(prog.path()).filePath(Catalog::FileName());
        QVERIFY(writeFile(path, bytes));
        GHMW_base base;
        const Catalog::LoadResult loaded = Catalog::LoadCatalog(base.gsCatalog, prog.path());
        QCOMPARE(loaded.outcome, Catalog::LoadResult::Outcome::Read);
        QCOMPARE(loaded.entries, (QStringList{u"GHX-10A/"_s + text, u"GHX-25S/Second"_s}));
        QVERIFY(Catalog::ParseLine(base.gsCatalog[0]).design);
        QCOMPARE(Catalog::ParseLine(base.gsCatalog[0]).design->name, text);

        const TextFile::ReadResult read = TextFile::ReadLines(path);
        QVERIFY(read.ok);
        const QByteArray written = TextFile::EncodeLines(read.lines);
        if (cp932)
            QCOMPARE(written, bytes);
        QVERIFY(!written.startsWith(kBom));
    }

    void settingsFile_data() { fixtures(); }
    // The settings file's folder, named in the text, becomes the working folder; written again
    // by the folder setting, a CP932 settings file keeps its bytes.
    void settingsFile()
    {
        const auto [textBytes, bom, text, cp932] = fetched();
        QTemporaryDir prog;
        const QString folder = prog.path() + u'/' + text;
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(folder + u"/map.jpg"_s, "x"));
        const QByteArray bytes = fileOf({prog.path().toLatin1() + "/@TEXT@/"}, textBytes, bom);
        QVERIFY(writeFile(SettingsFile::SettingsPath(prog.path()), bytes));
        QCOMPARE(SettingsFile::DecideWorkingFolder(prog.path()), folder + u'/');

        QString error;
        QVERIFY2(SettingsFile::Write(prog.path(), folder + u'/', &error), qPrintable(error));
        const QByteArray written = contentOf(SettingsFile::SettingsPath(prog.path()));
        if (cp932)
            QCOMPARE(written, bytes);
        else
            QCOMPARE(TextFile::DecodeLines(written), TextFile::DecodeLines(bytes));
        QVERIFY(!written.startsWith(kBom));
    }
};

QTEST_MAIN(TextFileReaders_test)
#include "TextFileReaders_test.moc"
