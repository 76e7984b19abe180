#pragma once

#include "core/grid/GridFit.h"
#include "core/grid/HexGrid.h"
#include "ui/grid/HexOverlay.h"

#include <QDialog>
#include <QList>

#include <optional>

struct Platform;
class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;

/// The grid dialog: the user clicks the centres of three or more hexes far apart on the map
/// and types their numbers, and the grid is fitted to all of them; or enters the grid's
/// numbers directly. It stays open beside the board window while the user clicks, shows how
/// far each clicked point misses its hex's centre, and tells the board window at every change
/// what to draw for checking; the board window keeps the grid (its file beside the map) when
/// the user saves it. Closed with changes not saved, it asks whether to save them.
class frmGrid : public QDialog {
    Q_OBJECT
public:
    /// `current`: the map's grid, if it has one.
    frmGrid(const std::optional<HexGrid> &current, const Platform &platform, QWidget *parent = nullptr);

    /// "グリッド設定": the dialog's title, its menu item and the title of its messages.
    static QString Title();
    /// The most points the dialog takes.
    static constexpr int kMostPoints = 12;

    /// A click on the map picture (pixels) while the dialog is open: the centre of the hex the
    /// dialog waits for.
    void MapClicked(QPointF pixel);
    /// The grid the fields give now, if they give a possible one.
    const std::optional<HexGrid> &Grid() const { return m_grid; }
    /// Whether the map shows the grid's outline.
    bool OutlineShown() const;
    /// The clicked points as the map marks them: each with its number and its miss.
    QList<HexOverlay::PointMark> Marks() const;
    /// Whether closing now would lose a change the user made.
    bool HasUnsavedChanges() const;

    /// Closing asks first when there are changes not saved: 保存 saves and closes, 破棄 closes,
    /// キャンセル stays open.
    void reject() override;

signals:
    /// The grid, the marks or the outline switch changed: the map redraws.
    void PreviewChanged();
    /// 保存 with a possible grid.
    void SaveRequested(const HexGrid &grid);
    /// グリッドを削除.
    void RemoveRequested();

private:
    void addPointRow();
    void cmdPick_Click(int which);
    void cmdAddPoint_Click();
    void txtHex_Change();
    void optRows_Change();
    void spnGrid_Change();
    void cmdSave_Click();
    void fromClicks();
    void fromFields();
    void showGrid(const HexGrid &grid);
    void showMisses();
    void setStatus(const QString &error);
    void setParityTexts();
    void touched();
    QList<GridFit::Point> clickedPoints(QList<int> *rows = nullptr) const;

    const Platform &m_platform;
    QList<std::optional<QPointF>> m_points;
    int m_waitingFor = 0; ///< which hex the next map click is for
    std::optional<HexGrid> m_grid;
    std::optional<HexGrid> m_saved; ///< the grid as the map's file has it
    QList<std::optional<double>> m_misses;
    QList<int> m_warned;
    QStringList m_warnings;
    /// The further sheets of the last board of several, kept while the fields are edited.
    std::optional<HexGrid> m_board;
    QString m_error;
    bool m_filling = false; ///< fields being set from the grid, not by the user
    bool m_touched = false; ///< the user changed something since the dialog opened or saved

    QLabel *lblHelp = nullptr;
    QGridLayout *pointGrid = nullptr;
    QButtonGroup *pick = nullptr;
    QList<QLabel *> lblNumber;
    QList<QLineEdit *> txtHex;
    QList<QLabel *> lblPoint;
    QList<QLabel *> lblMiss;
    QList<QPushButton *> cmdPick;
    QPushButton *cmdAddPoint = nullptr;
    QRadioButton *optColumns = nullptr;
    QRadioButton *optRows = nullptr;
    QGroupBox *fraLow = nullptr;
    QRadioButton *optEvenLow = nullptr;
    QRadioButton *optOddLow = nullptr;
    QLineEdit *txtSheetLast = nullptr;
    QDoubleSpinBox *spnX = nullptr;
    QDoubleSpinBox *spnY = nullptr;
    QDoubleSpinBox *spnColumn = nullptr;
    QDoubleSpinBox *spnRow = nullptr;
    QDoubleSpinBox *spnAngle = nullptr;
    QCheckBox *chkShow = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdClose = nullptr;
};
