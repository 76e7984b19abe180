/*
 * Checks how a file dialog's properties turn into a request and how the answer comes back. The
 * scripted seam stands in for the real dialog: it records each request and answers with the queued
 * choices, so no window waits for a user. Properties are set first, a show call sends them to the
 * seam, and the result and FileName are read afterwards. Each test has its own seam and dialog,
 * but several show calls on one dialog share its properties.
 */
#include "support/ScriptedSeams.h"
#include "ui/board/cmMap.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Needed for the result column in showResults_data.
Q_DECLARE_METATYPE(cmMap::Result)

class cmMap_test : public QObject {
    Q_OBJECT
private slots:
    // What the caller set is what the dialog opens with.
    void requestCarriesTheProperties()
    {
        ScriptedFileDialog seam;
        cmMap dialog(seam, nullptr);
        // The extension has this value before a caller sets anything.
        QCOMPARE(dialog.DefaultExt, u"jpg"_s);
        dialog.InitDir = u"/maps/"_s;
        dialog.DialogTitle = u"戦闘マップ選択"_s;
        dialog.Filter = u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s;
        dialog.FilterIndex = 1;
        dialog.Flags = 4096;
        dialog.FileName = u"forest.jpg"_s;
        dialog.ShowOpen();
        QCOMPARE(seam.calls.size(), 1);
        const FileDialogRequest &r = seam.calls[0].request;
        QVERIFY(!seam.calls[0].save);
        QCOMPARE(r.initDir, u"/maps/"_s);
        QCOMPARE(r.title, u"戦闘マップ選択"_s);
        QCOMPARE(r.filter, u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s);
        QCOMPARE(r.filterIndex, 1);
        QCOMPARE(r.flags, 4096);
        QCOMPARE(r.fileName, u"forest.jpg"_s);
        QCOMPARE(r.defaultExt, u"jpg"_s);
    }

    void showResults_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<cmMap::Result>("result");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("open, chosen") << false << false << true << cmMap::Result::Confirmed << u"/maps/b.jpg"_s;
        QTest::newRow("open, cancelled") << false << false << false << cmMap::Result::Cancelled << u"a.jpg"_s;
        QTest::newRow("open, cancel reported") << false << true << false << cmMap::Result::CancelError << u"a.jpg"_s;
        // CancelError matters only when the user cancels: a chosen file is still Confirmed.
        QTest::newRow("save, chosen") << true << true << true << cmMap::Result::Confirmed << u"/maps/b.jpg"_s;
        QTest::newRow("save, cancel reported") << true << true << false << cmMap::Result::CancelError << u"a.jpg"_s;
        QTest::newRow("save, cancelled") << true << false << false << cmMap::Result::Cancelled << u"a.jpg"_s;
    }
    void showResults()
    {
        QFETCH(bool, save);
        QFETCH(bool, cancelError);
        QFETCH(bool, choose);
        QFETCH(cmMap::Result, result);
        QFETCH(QString, fileName);
        ScriptedFileDialog seam;
        // With no choice queued the seam acts as a user who cancels.
        if (choose)
            seam.choices.append(u"/maps/b.jpg"_s);
        cmMap dialog(seam, nullptr);
        dialog.CancelError = cancelError;
        dialog.Flags = cmMap::kFileMustExist;
        // A name set beforehand shows that cancelling leaves FileName alone and that only a
        // confirmed choice replaces it.
        dialog.FileName = u"a.jpg"_s;
        QCOMPARE(save ? dialog.ShowSave() : dialog.ShowOpen(), result);
        QCOMPARE(dialog.FileName, fileName);
        QCOMPARE(seam.calls.constLast().save, save);
        // A save dialog takes a name that does not exist yet.
        QCOMPARE(seam.calls.constLast().request.flags, save ? 0 : 4096);
        // The must-exist flag, 4096, is left out of the save request only; the property itself
        // keeps it for a later open call.
        QCOMPARE(dialog.Flags, 4096);
    }

    // Every property keeps its value until a caller sets it again: a second show call, by
    // another caller, opens with what the first left.
    void propertiesPersist()
    {
        ScriptedFileDialog seam;
        // The first show call gets a path and the second gets nullopt, which is a cancel.
        seam.choices = {u"/logs/game.log"_s, std::nullopt};
        cmMap dialog(seam, nullptr);
        dialog.InitDir = u"/prog/"_s;
        dialog.DialogTitle = u"盤面ログファイル選択"_s;
        dialog.Filter = u"ログ(*.log)|*.log"_s;
        dialog.CancelError = true;
        QCOMPARE(dialog.ShowSave(), cmMap::Result::Confirmed);
        QCOMPARE(dialog.ShowOpen(), cmMap::Result::CancelError);
        const FileDialogRequest &second = seam.calls[1].request;
        QCOMPARE(second.initDir, u"/prog/"_s);
        QCOMPARE(second.title, u"盤面ログファイル選択"_s);
        QCOMPARE(second.filter, u"ログ(*.log)|*.log"_s);
        // The file confirmed in the save call is what the open call starts from.
        QCOMPARE(second.fileName, u"/logs/game.log"_s);
        QCOMPARE(dialog.FileName, u"/logs/game.log"_s);
        QVERIFY(dialog.CancelError);
    }
};

QTEST_MAIN(cmMap_test)
#include "cmMap_test.moc"
