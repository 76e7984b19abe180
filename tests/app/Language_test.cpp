// The interface in both of its languages: the described Japanese and English beside it. The
// same handlers in each, the language a column of every table; the files a game writes the
// same bytes whichever language played it, the record aside.
#include "core/board/HeatTable.h"
#include "core/board/MapRules.h"
#include "core/boardlog/Autosave.h"
#include "core/boardlog/GameRecord.h"
#include "core/boardlog/SaveBoardLog.h"
#include "core/common/Language.h"
#include "core/damage/Correction.h"
#include "core/damage/DamageRules.h"
#include "core/session/BoardSession.h"
#include "platform/UserSettings.h"
#include "support/BoardDriver.h"
#include "support/InLanguage.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Language::Interface;

// Lets the language be a column of the test tables, which QTest handles through Qt's metatype
// system.
Q_DECLARE_METATYPE(Language::Interface)

namespace {

// Every file under `folder` and its bytes, by name; records aside (they are prose in the
// interface's language).
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    // QMap keeps its keys sorted, so the key lists of two runs can be compared directly. Only
    // files lying directly in the folder are listed; subfolders are not entered.
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        if (!name.endsWith(u".record.txt"_s))
            files.insert(name, ContentOf(dir.filePath(name)));
    }
    return files;
}

void emptyFolder(const QString &folder)
{
    // A failed QVERIFY marks the running test as failed but returns from this helper only.
    // Subfolders, if there are some, stay.
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        QVERIFY(dir.remove(name));
}

} // namespace

// Each test that needs a language holds an InLanguage object for its scope and builds its boards
// and messages after it, so texts are made with that language in place. Keep that order when
// adding a test.
class Language_test : public QObject {
    Q_OBJECT
private slots:
    void locale_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<Interface>("language");
        QTest::newRow("ja_JP") << QStringList{u"ja-JP"_s, u"ja-Jpan-JP"_s, u"ja"_s} << Interface::Japanese;
        // C, POSIX and an empty list name no real language and fall back to Japanese, whereas a
        // real language other than Japanese, such as German below, gets English.
        QTest::newRow("C") << QStringList{u"C"_s} << Interface::Japanese;
        QTest::newRow("POSIX") << QStringList{u"POSIX"_s} << Interface::Japanese;
        QTest::newRow("none named") << QStringList() << Interface::Japanese;
        QTest::newRow("en_US") << QStringList{u"en-US"_s, u"en-Latn-US"_s, u"en"_s} << Interface::English;
        QTest::newRow("de_DE") << QStringList{u"de-DE"_s, u"de"_s} << Interface::English;
        // The first entry decides: en in front gives English, and ja in front of en, in the next
        // row, gives Japanese.
        QTest::newRow("LANGUAGE=en over a C locale") << QStringList{u"en"_s, u"en-US"_s} << Interface::English;
        QTest::newRow("LANGUAGE=ja:en") << QStringList{u"ja"_s, u"en"_s} << Interface::Japanese;
    }
    // Checks the locale rule by itself first, then the order of precedence in Choose by filling in
    // one stronger choice at a time.
    void locale()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(Interface, language);
        QCOMPARE(Language::FromLocale(uiLanguages), language);
        // The command line's choice, then the menu's, then the locale's.
        QCOMPARE(Language::Choose(std::nullopt, std::nullopt, uiLanguages), language);
        // A kept menu choice of English beats every locale in the table, the Japanese ones
        // included.
        QCOMPARE(Language::Choose(std::nullopt, Interface::English, uiLanguages), Interface::English);
        // With both choices given, the first argument wins over the second, so Japanese is
        // expected even for the en_US row.
        QCOMPARE(Language::Choose(Interface::Japanese, Interface::English, uiLanguages), Interface::Japanese);
    }

    // The board window's captions: its panel, its menus and its piece list.
    void captions_data()
    {
        QTest::addColumn<Interface>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // The tag joins language and control name, for example "ja cmdMap", so a failing row tells
        // which caption in which language is wrong.
        const auto row = [](Interface language, const QString &name, const QString &caption) {
            QTest::addRow("%s %s", language == Interface::Japanese ? "ja" : "en", qPrintable(name))
                << language << name << caption;
        };
        // The first entry spells out std::tuple because the element type of the list is deduced
        // from it; the plain braces after it could not be deduced by themselves. Each entry
        // becomes two rows, one per language.
        for (const auto &[name, ja, en] :
             {std::tuple{u"cmdMap"_s, u"マップ選択"_s, u"Select map"_s},
              {u"cmdEnd"_s, u"状況終了"_s, u"Quit"_s},
              {u"cmdSave"_s, u"盤面保存"_s, u"Save board"_s},
              {u"cmdLoad"_s, u"盤面再現"_s, u"Restore board"_s},
              {u"cmdDamage"_s, u"損害適用"_s, u"Apply damage"_s},
              {u"mnuMain"_s, u"メニュー"_s, u"Menu"_s},
              {u"mnuView"_s, u"表示"_s, u"View"_s},
              {u"mnuLanguage"_s, u"言語 / Language"_s, u"Language / 言語"_s},
              {u"lstMech"_s, u"未設定1"_s, u"Mech 1"_s},
              {u"cmdSlider"_s, u"熱状態：0点/ペナルティなし"_s, u"Heat: 0 / no penalty"_s}}) {
            row(Interface::Japanese, name, ja);
            row(Interface::English, name, en);
        }
    }
    void captions()
    {
        QFETCH(Interface, language);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        // Has to come before the fixture, so that the board is built with the language already in
        // place. Loaded is checked first, so a language that did not load fails here and not as a
        // wrong caption.
        const InLanguage in(language);
        QVERIFY(in.Loaded());
        BoardFixture f;
        QObject *control = f.board.findChild<QObject *>(name);
        QVERIFY2(control, qPrintable(name));
        // The controls keep their captions in different places: a menu in its title, the piece
        // list in its first entry, the others in a button's text. cmdSlider is told apart by name
        // because its caption is read from the tooltip.
        if (auto *menu = qobject_cast<QMenu *>(control))
            QCOMPARE(menu->title(), caption);
        else if (auto *list = qobject_cast<QListWidget *>(control))
            QCOMPARE(list->item(0)->text(), caption);
        else if (name == u"cmdSlider")
            QCOMPARE(qobject_cast<QWidget *>(control)->toolTip(), caption);
        else
            QCOMPARE(qobject_cast<QPushButton *>(control)->text(), caption);
    }

    // One message of each kind, text and title, as the handlers show them.
    void messages_data()
    {
        QTest::addColumn<Interface>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("ja information") << Interface::Japanese << u"盤面情報を記録しました。"_s
                                        << u"ログファイル保存完了"_s;
        QTest::newRow("en information") << Interface::English << u"The board has been saved."_s << u"Log file saved"_s;
        QTest::newRow("ja warning") << Interface::Japanese << u"マップが選択されていません。"_s << u"マップ選択"_s;
        QTest::newRow("en warning") << Interface::English << u"No map is selected."_s << u"Select map"_s;
        QTest::newRow("ja question") << Interface::Japanese << u"上書きしてもよろしいですか？"_s
                                     << u"ログファイル上書き確認"_s;
        QTest::newRow("en question") << Interface::English << u"Overwrite the file?"_s << u"Overwrite log file"_s;
        QTest::newRow("ja error") << Interface::Japanese << u"データが登録されていません。"_s << u"ダメージ適用"_s;
        QTest::newRow("en error") << Interface::English << u"No unit data is registered."_s << u"Apply damage"_s;
        QTest::newRow("ja yes/no") << Interface::Japanese << u"ダメージを修正しますか？"_s << u"ダメージ修正"_s;
        QTest::newRow("en yes/no") << Interface::English << u"Correct the damage?"_s << u"Correct damage"_s;
    }
    void messages()
    {
        QFETCH(Interface, language);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // Built once the language is in place, as a handler builds it.
        const InLanguage in(language);
        // The end of the row's tag picks the message. "yes/no" matches none of the endings and so
        // reaches the last branch, Correction::Question. A new row whose tag has none of the
        // listed endings would land there too.
        const QByteArray row = QTest::currentDataTag();
        const Message message = row.endsWith("information") ? SaveBoardLog::Done()
                                : row.endsWith("warning")   ? MapRules::NothingSelected()
                                : row.endsWith("question")  ? SaveBoardLog::OverwriteQuestion()
                                : row.endsWith("error")     ? DamageRules::NotRegistered()
                                                            : Correction::Question();
        QCOMPARE(message.text, text);
        QCOMPARE(message.title, title);
    }

    // A step's line in the record and its name in the edit menu, in the language it was made in.
    void recordLine_data()
    {
        QTest::addColumn<Interface>("language");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("undo");
        QTest::newRow("ja") << Interface::Japanese << u"Start 未設定1を配置"_s << u"元に戻す：未設定1の配置"_s;
        QTest::newRow("en") << Interface::English << u"Start Mech 1 placed"_s << u"Undo: Place Mech 1"_s;
    }
    // Places one piece and reads the newest line of the record and the text of the undo action,
    // which must both name the piece in the same language.
    void recordLine()
    {
        QFETCH(Interface, language);
        QFETCH(QString, line);
        QFETCH(QString, undo);
        const InLanguage in(language);
        BoardFixture f;
        // Pieces are counted from 0 here but named from 1: piece 0 shows as 未設定1 or Mech 1.
        f.place(0, QPoint(60, 80));
        QCOMPARE(RecordTexts(f.base.session.record()).last(), line);
        QCOMPARE(f.action(u"mnuUndo"_s)->text(), undo);
    }

    // 表示 ▸ 言語 / Language keeps the choice for the next start and says so when it differs
    // from the window's language.
    void languageMenu_data()
    {
        QTest::addColumn<Interface>("language");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Interface>("kept");
        // An empty text means that no message box may appear at all, as in the last two rows,
        // where the item chosen is the window's own language.
        QTest::addColumn<QString>("message"); // none when the window speaks it already
        QTest::newRow("ja, English") << Interface::Japanese << u"mnuLanguageEn"_s << Interface::English
                                     << u"次の起動から表示が英語（English）になります。"_s;
        QTest::newRow("en, 日本語") << Interface::English << u"mnuLanguageJa"_s << Interface::Japanese
                                    << u"The window will be in Japanese (日本語) from the next start."_s;
        QTest::newRow("ja, 日本語") << Interface::Japanese << u"mnuLanguageJa"_s << Interface::Japanese << QString();
        QTest::newRow("en, English") << Interface::English << u"mnuLanguageEn"_s << Interface::English << QString();
    }
    // Follows one choice through four stages: the tick before it, the kept setting, the message
    // shown, and the tick in a second window built afterwards.
    void languageMenu()
    {
        QFETCH(Interface, language);
        QFETCH(QString, item);
        QFETCH(Interface, kept);
        QFETCH(QString, message);
        const InLanguage in(language);
        BoardFixture f;
        QAction *action = f.action(item);
        QVERIFY(action);
        // Nothing kept yet: the window's own language is the one ticked.
        QCOMPARE(f.action(language == Interface::English ? u"mnuLanguageEn"_s : u"mnuLanguageJa"_s)->isChecked(), true);
        action->trigger();
        // The choice is kept in all four rows, also when it equals the window's language and
        // nothing is said about it.
        QCOMPARE(UserSettings::KeptLanguage(), std::optional<Interface>(kept));
        if (message.isEmpty()) {
            QVERIFY(f.shown().isEmpty());
        } else {
            // Exactly one box, of the information kind; its text is in the language the window
            // speaks now, not in the one just chosen.
            QCOMPARE(f.shown().size(), 1);
            QCOMPARE(f.shown().first().text, message);
            QCOMPARE(f.shown().first().icon, MessageBoxSeam::Icon::Information);
        }
        // The next window ticks the kept one.
        BoardDriver next(f.prog.path());
        // The language in place has not changed, only the kept choice. In the row "en, 日本語" this
        // second window is still built in English, yet mnuLanguageJa must be the one ticked.
        QVERIFY(next.action(item)->isChecked());
    }

    // A record reads back whichever language wrote it, and the record window finds a piece's
    // lines in it by the name that language showed.
    void recordReadBack_data()
    {
        QTest::addColumn<Interface>("writer");
        QTest::addColumn<Interface>("reader");
        QTest::addColumn<QString>("restoreLine");
        QTest::newRow("ja read in en") << Interface::Japanese << Interface::English
                                       << u"Start Board restored: game.log"_s;
        QTest::newRow("en read in ja") << Interface::English << Interface::Japanese << u"Start 盤面再現：game.log"_s;
        QTest::newRow("en read in en") << Interface::English << Interface::English
                                       << u"Start Board restored: game.log"_s;
    }
    // Plays and saves a short game in the writer's language, then restores it in the reader's,
    // with the same program folder for both.
    void recordReadBack()
    {
        QFETCH(Interface, writer);
        QFETCH(Interface, reader);
        QFETCH(QString, restoreLine);
        QTemporaryDir prog, logs, maps;
        const QString map = WritePicture(maps.path(), u"map.jpg"_s, 400, 300);
        const QString log = logs.filePath(u"game.log"_s);
        QStringList written;
        {
            // The inner block ends the writer's board and language before the reader's are made,
            // so the two languages are never in place together. Only the lines copied to written
            // outlive it.
            const InLanguage in(writer);
            BoardDriver d(prog.path());
            d.selectMap(map);
            d.place(0, QPoint(60, 80));
            d.place(1, QPoint(200, 120));
            d.save(log);
            written = RecordTexts(d.base.session.record());
        }
        const InLanguage in(reader);
        BoardDriver r(prog.path());
        r.restore(log);
        // The old lines must come back letter for letter in the writer's language. Restoring adds
        // one line after them, and that one is in the reader's language.
        QCOMPARE(RecordTexts(r.base.session.record()), written + QStringList{restoreLine});
        r.action(u"mnuRecord"_s)->trigger();
        auto *window = r.board.findChild<QWidget *>(u"frmRecord"_s);
        QVERIFY(window);
        // Filtering by one piece has to leave a single row, equal to the writer's second line. In
        // "ja read in en" the filter must therefore find a Japanese name while the interface is
        // English.
        window->findChild<QComboBox *>(u"cboPiece"_s)->setCurrentIndex(1);
        QAbstractItemModel *rows = window->findChild<QListView *>(u"lstRecord"_s)->model();
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->index(0, 0).data().toString(), written[1]);
    }

    // The same game in both languages writes the same board log, autosave and settings file;
    // only its record is in the language it was played in.
    void sameFilesInBothLanguages()
    {
        QTemporaryDir prog, logs, maps;
        const QString map = WritePicture(maps.path(), u"map.jpg"_s, 400, 300);
        // Index 0 holds the Japanese run and index 1 the English one, as side sets them.
        QMap<QString, QByteArray> written[2];
        QString record[2];
        for (const Interface language : {Interface::Japanese, Interface::English}) {
            const int side = language == Interface::Japanese ? 0 : 1;
            // Both runs use the same paths, so a difference in the files cannot come from a folder
            // name. Emptying comes before the copy below because QFile::copy refuses to overwrite,
            // and because the second run must not start from the first run's settings or autosave.
            emptyFolder(prog.path());
            emptyFolder(logs.path());
            QVERIFY(QFile::copy(QStringLiteral(GH_EXAMPLES "/GHUD.txt"), prog.filePath(u"GHUD.txt"_s)));
            const InLanguage in(language);
            // The grid file lies beside the map, in a folder that is not emptied. Left there, it
            // would give the second run a grid from the start. The result is ignored because the
            // first run has no such file.
            QFile::remove(map + u".grid"_s);
            BoardDriver d(prog.path());
            d.board.show();
            d.selectMap(map);
            // The map's hex grid, typed into its dialog and kept beside the map.
            d.action(u"mnuGrid"_s)->trigger();
            auto *grid = d.board.findChild<QDialog *>(u"frmGrid"_s);
            QVERIFY(grid);
            grid->findChild<QLineEdit *>(u"txtHex1"_s)->setText(u"0101"_s);
            grid->findChild<QDoubleSpinBox *>(u"spnX"_s)->setValue(20);
            grid->findChild<QDoubleSpinBox *>(u"spnY"_s)->setValue(20);
            grid->findChild<QDoubleSpinBox *>(u"spnColumn"_s)->setValue(30);
            grid->findChild<QDoubleSpinBox *>(u"spnRow"_s)->setValue(34);
            grid->findChild<QPushButton *>(u"cmdSave"_s)->click();
            // Waits with the event loop running until the dialog is gone from the board, since
            // closing may not delete it at once. The next steps then act on the board alone.
            QTRY_VERIFY(!d.board.findChild<QDialog *>(u"frmGrid"_s));
            d.place(0, QPoint(60, 80));
            d.key(Qt::Key_3);
            d.place(1, QPoint(200, 120));
            d.button(u"cmdPlus"_s)->click();
            // The handler is set up before the click that opens the dialog, because that click
            // does not return until the modal dialog is closed.
            WhenModalShown([](QWidget *dialog) {
                QTest::keyClicks(dialog->findChild<QLineEdit *>(u"txtName"_s), u"Hunter"_s);
                QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
            });
            d.lstMech()->setCurrentRow(0);
            d.button(u"cmdName"_s)->click();
            WhenModalShown([](QWidget *dialog) {
                dialog->findChild<QComboBox *>(u"cbolist"_s)->setCurrentIndex(0);
                dialog->findChild<QComboBox *>(u"cboData"_s)->setCurrentIndex(0);
                QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdRegist"_s), Qt::LeftButton);
                // Closes the dialog so that the click on the board's cmdRegist can return.
                qobject_cast<QDialog *>(dialog)->reject();
            });
            d.button(u"cmdRegist"_s)->click();
            d.inDamageDialog([](QWidget *dialog) {
                // These two picks are what the record lines at the end name: AC20 with 20 points,
                // and the right arm.
                dialog->findChild<QComboBox *>(u"cboWeapon"_s)->setCurrentIndex(9);
                dialog->findChild<QComboBox *>(u"cboParts"_s)->setCurrentIndex(7);
                QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdApply"_s), Qt::LeftButton);
            });
            d.button(u"cmdMill"_s)->click();
            d.save(logs.filePath(u"game.log"_s));
            written[side] = filesIn(prog.path());
            // The log and the grid lie outside the program folder, so they are added under
            // prefixed names that cannot clash with a file found there.
            written[side].insert(u"logs/"_s + u"game.log"_s, ContentOf(logs.filePath(u"game.log"_s)));
            written[side].insert(u"maps/map.jpg.grid"_s, ContentOf(map + u".grid"_s));
            record[side] = RecordTexts(d.base.session.record()).join(u'\n');
            // The record is only required to exist here. Its text differs by language, so it is
            // kept out of the byte comparison and checked through record instead.
            QVERIFY(QFileInfo::exists(GameRecord::PathFor(logs.filePath(u"game.log"_s))));
        }
        // These three checks keep the comparison from passing on nothing: a file missing or empty
        // in both runs would otherwise compare equal.
        QVERIFY(written[0].contains(u"autosave.log"_s));
        QVERIFY(!written[0].value(u"logs/game.log"_s).isEmpty());
        QVERIFY(!written[0].value(u"maps/map.jpg.grid"_s).isEmpty());
        // The loop below walks the Japanese run's files only, so a file that just the English run
        // wrote would go unnoticed without this check of the names.
        QCOMPARE(written[1].keys(), written[0].keys());
        for (auto it = written[0].cbegin(); it != written[0].cend(); ++it)
            QVERIFY2(written[1].value(it.key()) == it.value(), qPrintable(it.key()));
        // Equal files would also result if both runs had been played in one language. The lines
        // below show that each run really spoke its own, while the typed name Hunter is the same
        // in both.
        QVERIFY2(record[0].contains(u"Hunter：機体登録"_s), qPrintable(record[0]));
        QVERIFY2(record[1].contains(u"Hunter: registered"_s), qPrintable(record[1]));
        QVERIFY(record[1].contains(u"Mech 2 placed"_s));
        QVERIFY2(record[0].contains(u"Hunter：AC20 20点を右腕へ"_s), qPrintable(record[0]));
        QVERIFY2(record[1].contains(u"Hunter: AC20, 20 points to Right arm"_s), qPrintable(record[1]));
    }
};

// The tests build real widgets, so they need the application object that this main creates.
QTEST_MAIN(Language_test)
#include "Language_test.moc"
