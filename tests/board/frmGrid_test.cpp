/*
 * Drives the grid dialog as a user would, with clicks on the map, typed hex numbers and buttons,
 * and checks the grid that results. Each click gives a point its position and the text field gives
 * it its number; once the points suffice, the form works out a grid, fills the value fields, and
 * reports through its status line and map marks. Most clicks are taken from the centres of a known
 * grid, so the fitted one can be judged by whether it finds the same hexes. Saving and removing
 * leave the dialog as signals, and message boxes go to scripted seams.
 */
#include "support/ScriptedSeams.h"
#include "ui/grid/frmGrid.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The example map's grid.
const HexGrid kExample{{1, 1}, {24 + 64.0 / 3.0, 28 + 58.0 / 3.0}, 32.0, 116.0 / 3.0, true};

// The parsed value is used without a check, so the text has to be a valid number. "0302" is column
// 3, row 2.
Hex hex(const char *n)
{
    return *HexRules::ParseHexNumber(QString::fromLatin1(n));
}

// One dialog together with the scripted services it talks to. The seams are declared before the
// form because the form's constructor takes them, and because members are destroyed in reverse
// order they also outlive it.
struct Dialog {
    ScriptedPlatform seams{QString()};
    frmGrid form;
    explicit Dialog(const std::optional<HexGrid> &current = std::nullopt) : form(current, seams.platform) {}

    // Gives null when no child has that name, which the tests also use to show that a row of
    // fields does not exist.
    template <class T> T *find(const char *name) { return form.findChild<T *>(QString::fromLatin1(name)); }
    void type(const char *field, const QString &text)
    {
        // Selecting everything first makes the keystrokes replace the old text. Real key events
        // are sent so that the field reacts as it does to a user.
        QLineEdit *edit = find<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QString status() { return find<QLabel>("lblStatus")->text(); }
};

bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

class frmGrid_test : public QObject {
    Q_OBJECT
private slots:
    void twoClickedHexesMakeTheGrid()
    {
        Dialog d;
        QSignalSpy preview(&d.form, &frmGrid::PreviewChanged);
        QSignalSpy saved(&d.form, &frmGrid::SaveRequested);
        d.form.MapClicked(kExample.Centre(hex("0302")));
        d.type("txtHex1", u"0302"_s);
        // One numbered point fixes a position but no pitch, so there is no grid yet.
        QVERIFY(!d.form.Grid());
        // The second click goes to the second hex without pressing its button.
        d.form.MapClicked(kExample.Centre(hex("4530")));
        d.type("txtHex2", u"4530"_s);
        QVERIFY(d.form.Grid());
        // From 0302 to 4530 there are 42 columns and 28 rows. The clicks lie 42 * 32 = 1344 px
        // apart across, which gives back 32; columns 3 and 45 are both odd, so no half-row shift
        // enters the row pitch.
        QVERIFY(near(d.form.Grid()->columnPitch, 32, 1e-9));
        QVERIFY(near(d.form.Grid()->rowPitch, 116.0 / 3.0, 1e-9));
        QVERIFY(preview.count() > 0);
        // The values show in the fields, for checking or for entering by hand.
        QVERIFY(near(d.find<QDoubleSpinBox>("spnColumn")->value(), 32, 1e-3));
        // 116 / 3 is 38.666..., shown with two decimals.
        QVERIFY2(d.status().contains(u"38.67"_s), qPrintable(d.status()));
        // Two points fit any grid: the dialog asks for a third.
        QVERIFY2(d.status().contains(u"3つ目のヘクス"_s), qPrintable(d.status()));
        QVERIFY(d.form.Marks().size() == 2 && !d.form.Marks()[0].warned && !d.form.Marks()[1].warned);

        QTest::mouseClick(d.find<QPushButton>("cmdSave"), Qt::LeftButton);
        QCOMPARE(saved.count(), 1);
        // The signal's first argument is the grid. It is compared through a hex lookup because
        // fitted values may differ from the example in their last digits.
        const HexGrid g = saved[0][0].value<HexGrid>();
        QCOMPARE(g.HexAt(kExample.Centre(hex("1010"))), hex("1010"));
        QCOMPARE(d.form.result(), int(QDialog::Accepted));
        QVERIFY(d.seams.messages.shown.isEmpty());
    }

    void impossibleInputIsSaidAndNotSaved_data()
    {
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QString>("firstNumber");
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<QString>("secondNumber");
        QTest::addColumn<QString>("message");
        const QPointF a = kExample.Centre(hex("0303"));
        // The offset (4, 3) is 5 px long, well inside a hex 32 px wide, although the two numbers
        // claim to be nine columns apart.
        QTest::newRow("two clicks in one hex")
            << a << u"0303"_s << a + QPointF(4, 3) << u"1212"_s << u"同じヘクスの中"_s;
        // The numbers are swapped: the click further right and down has the smaller one, which no
        // positive pitch can explain.
        QTest::newRow("numbers against the clicks")
            << a << u"1212"_s << kExample.Centre(hex("1212")) << u"0303"_s << u"合いません"_s;
        // A negative x marks that the second click is left out; the test below looks for it.
        QTest::newRow("no second click") << a << u"0303"_s << QPointF(-1, -1) << u"1212"_s << u"決まっていません"_s;
    }
    void impossibleInputIsSaidAndNotSaved()
    {
        QFETCH(QPointF, first);
        QFETCH(QString, firstNumber);
        QFETCH(QPointF, second);
        QFETCH(QString, secondNumber);
        QFETCH(QString, message);
        Dialog d;
        QSignalSpy saved(&d.form, &frmGrid::SaveRequested);
        d.form.MapClicked(first);
        d.type("txtHex1", firstNumber);
        if (second.x() >= 0)
            d.form.MapClicked(second);
        d.type("txtHex2", secondNumber);
        QVERIFY(!d.form.Grid());
        if (second.x() >= 0)
            QVERIFY2(d.status().contains(message), qPrintable(d.status()));
        // Save with unusable points must emit nothing and give the reason in one message box.
        QTest::mouseClick(d.find<QPushButton>("cmdSave"), Qt::LeftButton);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(d.seams.messages.shown.size(), 1);
        QVERIFY2(d.seams.messages.shown[0].text.contains(message), qPrintable(d.seams.messages.shown[0].text));
        QCOMPARE(d.seams.messages.shown[0].title, u"グリッド設定"_s);
        // The form is not shown in this test, so its result is what tells that Save did not accept
        // it.
        QVERIFY(d.form.isVisible() || d.form.result() != int(QDialog::Accepted));
    }

    void valuesEnteredDirectly()
    {
        Dialog d;
        // Without any click, the first number and the X and Y fields together say which hex has
        // its centre where.
        d.type("txtHex1", u"0101"_s);
        d.find<QDoubleSpinBox>("spnX")->setValue(kExample.centre.x());
        d.find<QDoubleSpinBox>("spnY")->setValue(kExample.centre.y());
        d.find<QDoubleSpinBox>("spnColumn")->setValue(32);
        QVERIFY(!d.form.Grid()); // no row pitch yet
        // The entered pitch is about 0.0003 px off 116 / 3. Over the 14 rows down to 2015 that
        // adds up to about 0.005 px, too little to reach another hex.
        d.find<QDoubleSpinBox>("spnRow")->setValue(38.667);
        QVERIFY(d.form.Grid());
        QCOMPARE(d.form.Grid()->HexAt(kExample.Centre(hex("2015"))), hex("2015"));
        // A pitch no counter fits in is refused in words.
        d.find<QDoubleSpinBox>("spnColumn")->setValue(3);
        QVERIFY(!d.form.Grid());
        QVERIFY2(d.status().contains(u"小さすぎます"_s), qPrintable(d.status()));
    }

    // Three clicks or more: the grid is fitted to all of them, turn and all, and each point's
    // miss shows beside it and on the map's marks.
    void threeClicksFitATurnedScan()
    {
        HexGrid printed = kExample;
        printed.angle = 0.5;
        Dialog d;
        // The offsets move each click off the true centre by at most 1 px, so no grid passes
        // through all four exactly.
        const QList<std::pair<const char *, QPointF>> clicks{
            {"0302", {0.8, -0.6}}, {"4530", {-0.5, 0.7}}, {"4203", {0.3, 0.4}}, {"0628", {-0.6, -0.2}}};
        // A click on the last row's hex brings a row for the next.
        for (int i = 0; i < int(clicks.size()); ++i) {
            d.form.MapClicked(printed.Centre(hex(clicks[i].first)) + clicks[i].second);
            // The fields are numbered from 1. The form starts with three rows, so txtHex4 exists
            // only because the third row has been used by then.
            d.type(qPrintable(u"txtHex%1"_s.arg(i + 1)), QString::fromLatin1(clicks[i].first));
        }
        QVERIFY(d.form.Grid());
        QVERIFY2(near(d.form.Grid()->angle, 0.5, 0.1), qPrintable(d.status()));
        QVERIFY(near(d.find<QDoubleSpinBox>("spnAngle")->value(), d.form.Grid()->angle, 1e-3));
        // These hexes lie outside the clicked ones on all sides, where a small error in pitch or
        // angle has grown the most.
        for (const char *n : {"0101", "5040", "0140", "5001"})
            QCOMPARE(d.form.Grid()->HexAt(printed.Centre(hex(n))), hex(n));
        const QList<HexOverlay::PointMark> marks = d.form.Marks();
        QCOMPARE(marks.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QString miss = d.find<QLabel>(qPrintable(u"lblMiss%1"_s.arg(i + 1)))->text();
            QVERIFY2(miss.startsWith(u"ずれ "_s) && miss.endsWith(u" px"_s), qPrintable(miss));
            // The text before the number and the text after it are three characters each, hence 3
            // and 6: "ずれ 0.4 px" has nine characters, and mid(3, 3) leaves "0.4". The limit of 1.5
            // px leaves room above the 1 px the clicks are off.
            QVERIFY(miss.mid(3, miss.size() - 6).toDouble() < 1.5);
            QVERIFY(!marks[i].warned);
            QVERIFY(marks[i].centre);
            QVERIFY2(marks[i].label.contains(QString::fromLatin1(clicks[i].first)), qPrintable(marks[i].label));
        }
        QVERIFY2(d.status().contains(u"傾き 0.5"_s), qPrintable(d.status()));
    }

    // A number typed wrong: its point is named in the dialog and marked red on the map.
    void aMistypedPointIsNamed()
    {
        Dialog d;
        for (const char *n : {"0302", "4530", "4203", "0628"}) {
            d.form.MapClicked(kExample.Centre(hex(n)));
            // Every click adds a mark, so the number of marks after it is also the number of the
            // field that belongs to it.
            d.type(qPrintable(u"txtHex%1"_s.arg(d.form.Marks().size())), QString::fromLatin1(n));
        }
        // The fifth click is on 2015, typed 2014.
        d.form.MapClicked(kExample.Centre(hex("2015")));
        // One row off moves the point by about 38.7 px against the four good ones, enough to
        // single it out while the grid still stands.
        d.type("txtHex5", u"2014"_s);
        QVERIFY(d.form.Grid());
        QVERIFY2(d.status().contains(u"5 番目の点（2014）"_s) && d.status().contains(u"2015"_s),
                 qPrintable(d.status()));
        const auto marks = d.form.Marks();
        QCOMPARE(marks.size(), 5);
        // The good points must stay unmarked even though the wrong one takes part.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(marks[i].warned, i == 4);
        QVERIFY(d.find<QLabel>("lblMiss5")->styleSheet().contains(u"color"_s));
        // Correcting the number is enough to clear the warning; the map need not be clicked again.
        d.type("txtHex5", u"2015"_s);
        QVERIFY(!d.form.Marks()[4].warned);
        QVERIFY(!d.status().contains(u"番目の点"_s));
    }

    // 点を追加 brings a row for the next click, up to the most the dialog takes.
    void pointsAreAdded()
    {
        Dialog d;
        QVERIFY(d.find<QLineEdit>("txtHex3") && !d.find<QLineEdit>("txtHex4"));
        QTest::mouseClick(d.find<QPushButton>("cmdAddPoint"), Qt::LeftButton);
        QVERIFY(d.find<QLineEdit>("txtHex4"));
        // The click goes to the row just added, although the rows before it are still empty; the
        // labels of points 4 and 1 show this.
        d.form.MapClicked({100, 100});
        QCOMPARE(d.find<QLabel>("lblPoint4")->text(), u"位置：(100.0, 100.0) px"_s);
        QCOMPARE(d.find<QLabel>("lblPoint1")->text(), u"位置：未指定"_s);
        // Some rows exist already, so this many presses go past the limit, and the last ones must
        // add nothing.
        for (int i = 0; i < frmGrid::kMostPoints; ++i)
            QTest::mouseClick(d.find<QPushButton>("cmdAddPoint"), Qt::LeftButton);
        QVERIFY(d.find<QLineEdit>(qPrintable(u"txtHex%1"_s.arg(frmGrid::kMostPoints))));
        QVERIFY(!d.find<QLineEdit>(qPrintable(u"txtHex%1"_s.arg(frmGrid::kMostPoints + 1))));
        QVERIFY(!d.find<QPushButton>("cmdAddPoint")->isEnabled());
    }

    // Hexes in rows on a board of two sheets: the numbers name the sheets, and the sheets'
    // size comes from the last hex of one.
    void pointyHexesOnTwoSheets()
    {
        // Hexes in rows stand 62 px apart across, and their rows 53.69 px apart down, which is 62
        // * √3 / 2 as for regular hexes.
        HexGrid printed{{1, 1}, {60, 50}, 62, 53.69, true};
        printed.inRows = true;
        printed.hexes = {1, 1, 16, 22};
        // The second sheet begins where column 17 of the first would be, at x = 60 + 16 * 62 =
        // 1052. inRows and hexes have to be set before this line, because the centre is worked out
        // from the grid and the hex range is copied.
        printed.sheets = {{{1, 1}, printed.Centre({17, 1}), 62, 53.69, true, 0, printed.hexes}};
        Dialog d;
        d.find<QRadioButton>("optRows")->click();
        QVERIFY2(d.find<QRadioButton>("optEvenLow")->text().contains(u"行"_s),
                 qPrintable(d.find<QRadioButton>("optEvenLow")->text()));
        // The last hex says that a sheet has 16 columns and 22 rows.
        d.type("txtSheetLast", u"1622"_s);
        int i = 0;
        // The third value of a hex is its sheet. Three clicks are on sheet 1 and a single one on
        // sheet 2 is there to place that sheet.
        for (const Hex h : {Hex{2, 3, 1}, Hex{14, 4, 1}, Hex{8, 20, 1}, Hex{5, 5, 2}}) {
            d.form.MapClicked(printed.Centre(h));
            d.type(qPrintable(u"txtHex%1"_s.arg(++i)), HexRules::HexNumber(h));
        }
        QVERIFY2(d.form.Grid(), qPrintable(d.status()));
        QCOMPARE(d.form.Grid()->SheetCount(), 2);
        QVERIFY(d.form.Grid()->inRows);
        QCOMPARE(d.form.Grid()->HexAt(printed.Centre({3, 9, 2})), (Hex{3, 9, 2}));
        // Column 16 of sheet 1 and column 1 of sheet 2 meet at the seam, so in the same row they
        // are neighbours.
        QCOMPARE(d.form.Grid()->Range({16, 9, 1}, {1, 9, 2}), std::optional<int>(1));
    }

    // Closing with changes not saved asks: save, discard, or stay.
    void closingWithChangesAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("savedAndClosed");
        QTest::addColumn<bool>("open");
        QTest::newRow("save") << int(MessageBoxSeam::Answer::Save) << true << false;
        QTest::newRow("discard") << int(MessageBoxSeam::Answer::Discard) << false << false;
        QTest::newRow("cancel") << int(MessageBoxSeam::Answer::Cancel) << false << true;
    }
    void closingWithChangesAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, savedAndClosed);
        QFETCH(bool, open);
        // Escape and the close button have to ask the same question. Each pass gets a new dialog,
        // so the first answer cannot affect the second.
        for (const bool escape : {false, true}) {
            Dialog d(kExample);
            d.form.show();
            QSignalSpy saved(&d.form, &frmGrid::SaveRequested);
            d.find<QDoubleSpinBox>("spnColumn")->setValue(33);
            QVERIFY(d.form.HasUnsavedChanges());
            // The answer is queued before the key or click, because the question is asked while
            // that event is being handled.
            d.seams.messages.answers = {MessageBoxSeam::Answer(answer)};
            if (escape)
                QTest::keyClick(&d.form, Qt::Key_Escape);
            else
                QTest::mouseClick(d.find<QPushButton>("cmdClose"), Qt::LeftButton);
            QCOMPARE(d.seams.messages.shown.size(), 1);
            QVERIFY(d.seams.messages.shown[0].text.contains(u"保存されていません"_s));
            QCOMPARE(d.seams.messages.shown[0].buttons, MessageBoxSeam::Buttons::SaveDiscardCancel);
            QCOMPARE(d.form.isVisible(), open);
            QCOMPARE(saved.count(), savedAndClosed ? 1 : 0);
            // What is saved is the edited pitch, 33, and not the 32 the dialog opened with.
            if (savedAndClosed)
                QCOMPARE(saved[0][0].value<HexGrid>().columnPitch, 33.0);
        }
    }

    // Nothing changed, or all saved: closing asks nothing.
    void closingUnchangedAsksNothing()
    {
        Dialog d(kExample);
        d.form.show();
        QTest::mouseClick(d.find<QPushButton>("cmdClose"), Qt::LeftButton);
        QVERIFY(!d.form.isVisible());
        // A dialog opened without a grid has nothing to lose either, so Escape closes it at once.
        Dialog fresh;
        fresh.form.show();
        QTest::keyClick(&fresh.form, Qt::Key_Escape);
        QVERIFY(!fresh.form.isVisible());
        QVERIFY(d.seams.messages.shown.isEmpty() && fresh.seams.messages.shown.isEmpty());
    }

    void opensOnTheMapsGridAndRemovesIt()
    {
        Dialog d(kExample);
        QCOMPARE(d.find<QLineEdit>("txtHex1")->text(), u"0101"_s);
        // The comparison is exact although the fields show rounded values: opening the dialog must
        // not replace 116 / 3 with what a spin box can hold.
        QCOMPARE(d.form.Grid(), std::optional<HexGrid>(kExample));
        QVERIFY(d.find<QPushButton>("cmdRemove")->isEnabled());
        QSignalSpy preview(&d.form, &frmGrid::PreviewChanged);
        d.find<QCheckBox>("chkShow")->click();
        QVERIFY(!d.form.OutlineShown());
        // Hiding the outline is reported through the same signal as a changed grid, once per
        // click.
        QCOMPARE(preview.count(), 1);
        QSignalSpy removed(&d.form, &frmGrid::RemoveRequested);
        QTest::mouseClick(d.find<QPushButton>("cmdRemove"), Qt::LeftButton);
        QCOMPARE(removed.count(), 1);
        // Without a current grid there is nothing to remove. The temporary dialog lives until the
        // end of the statement, so the button found in it is still valid here.
        QVERIFY(!Dialog().find<QPushButton>("cmdRemove")->isEnabled());
    }
};

QTEST_MAIN(frmGrid_test)
#include "frmGrid_test.moc"
