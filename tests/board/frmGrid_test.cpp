#include "support/ScriptedSeams.h"
#include "ui/grid/frmGrid.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The example map's grid.
const HexGrid kExample{{1, 1}, {24 + 64.0 / 3.0, 28 + 58.0 / 3.0}, 32.0, 116.0 / 3.0, true};

Hex hex(const char *n)
{
    return *HexRules::ParseHexNumber(QString::fromLatin1(n));
}

struct Dialog {
    ScriptedPlatform seams{QString()};
    frmGrid form;
    explicit Dialog(const std::optional<HexGrid> &current = std::nullopt) : form(current, seams.platform) {}

    template <class T> T *find(const char *name) { return form.findChild<T *>(QString::fromLatin1(name)); }
    void type(const char *field, const QString &text)
    {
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
        QVERIFY(!d.form.Grid());
        // The second click goes to the second hex without pressing its button.
        d.form.MapClicked(kExample.Centre(hex("4530")));
        d.type("txtHex2", u"4530"_s);
        QVERIFY(d.form.Grid());
        QVERIFY(near(d.form.Grid()->columnPitch, 32, 1e-9));
        QVERIFY(near(d.form.Grid()->rowPitch, 116.0 / 3.0, 1e-9));
        QVERIFY(preview.count() > 0);
        // The values show in the fields, for checking or for entering by hand.
        QVERIFY(near(d.find<QDoubleSpinBox>("spnColumn")->value(), 32, 1e-3));
        QVERIFY2(d.status().contains(u"38.67"_s), qPrintable(d.status()));

        QTest::mouseClick(d.find<QPushButton>("cmdSave"), Qt::LeftButton);
        QCOMPARE(saved.count(), 1);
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
        QTest::newRow("two clicks in one hex")
            << a << u"0303"_s << a + QPointF(4, 3) << u"1212"_s << u"同じヘクスの中"_s;
        QTest::newRow("numbers against the clicks")
            << a << u"1212"_s << kExample.Centre(hex("1212")) << u"0303"_s << u"合いません"_s;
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
        QTest::mouseClick(d.find<QPushButton>("cmdSave"), Qt::LeftButton);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(d.seams.messages.shown.size(), 1);
        QVERIFY2(d.seams.messages.shown[0].text.contains(message), qPrintable(d.seams.messages.shown[0].text));
        QCOMPARE(d.seams.messages.shown[0].title, u"グリッド設定"_s);
        QVERIFY(d.form.isVisible() || d.form.result() != int(QDialog::Accepted));
    }

    void valuesEnteredDirectly()
    {
        Dialog d;
        d.type("txtHex1", u"0101"_s);
        d.find<QDoubleSpinBox>("spnX")->setValue(kExample.centre.x());
        d.find<QDoubleSpinBox>("spnY")->setValue(kExample.centre.y());
        d.find<QDoubleSpinBox>("spnColumn")->setValue(32);
        QVERIFY(!d.form.Grid()); // no row pitch yet
        d.find<QDoubleSpinBox>("spnRow")->setValue(38.667);
        QVERIFY(d.form.Grid());
        QCOMPARE(d.form.Grid()->HexAt(kExample.Centre(hex("2015"))), hex("2015"));
        // A pitch no counter fits in is refused in words.
        d.find<QDoubleSpinBox>("spnColumn")->setValue(3);
        QVERIFY(!d.form.Grid());
        QVERIFY2(d.status().contains(u"小さすぎます"_s), qPrintable(d.status()));
    }

    void opensOnTheMapsGridAndRemovesIt()
    {
        Dialog d(kExample);
        QCOMPARE(d.find<QLineEdit>("txtHex1")->text(), u"0101"_s);
        QCOMPARE(d.form.Grid(), std::optional<HexGrid>(kExample));
        QVERIFY(d.find<QPushButton>("cmdRemove")->isEnabled());
        QSignalSpy preview(&d.form, &frmGrid::PreviewChanged);
        d.find<QCheckBox>("chkShow")->click();
        QVERIFY(!d.form.OutlineShown());
        QCOMPARE(preview.count(), 1);
        QSignalSpy removed(&d.form, &frmGrid::RemoveRequested);
        QTest::mouseClick(d.find<QPushButton>("cmdRemove"), Qt::LeftButton);
        QCOMPARE(removed.count(), 1);
        QVERIFY(!Dialog().find<QPushButton>("cmdRemove")->isEnabled());
    }
};

QTEST_MAIN(frmGrid_test)
#include "frmGrid_test.moc"
