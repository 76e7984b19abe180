#pragma once

#include "core/grid/HexGrid.h"

#include <QDialog>

#include <optional>

struct Platform;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// The grid dialog: the user clicks the centres of two hexes far apart on the map and types
/// their numbers, or enters the grid's numbers directly. It stays open beside the board window
/// while the user clicks, and tells it at every change what to draw for checking; the board
/// window keeps the grid (its file beside the map) when the user saves it.
class frmGrid : public QDialog {
    Q_OBJECT
public:
    /// `current`: the map's grid, if it has one.
    frmGrid(const std::optional<HexGrid> &current, const Platform &platform, QWidget *parent = nullptr);

    /// "グリッド設定": the dialog's title, its menu item and the title of its messages.
    static QString Title();

    /// A click on the map picture (pixels) while the dialog is open: the centre of the hex the
    /// dialog waits for.
    void MapClicked(QPointF pixel);
    /// The grid the fields give now, if they give a possible one.
    const std::optional<HexGrid> &Grid() const { return m_grid; }
    /// Whether the map shows the grid's outline.
    bool OutlineShown() const;

signals:
    /// The grid or the outline switch changed: the map redraws.
    void PreviewChanged();
    /// 保存 with a possible grid.
    void SaveRequested(const HexGrid &grid);
    /// グリッドを削除.
    void RemoveRequested();

private:
    void cmdPick_Click(int which);
    void txtHex_Change();
    void spnGrid_Change();
    void cmdSave_Click();
    void fromClicks();
    void fromFields();
    void showGrid(const HexGrid &grid);
    void setStatus(const QString &error);

    const Platform &m_platform;
    std::optional<QPointF> m_points[2];
    int m_waitingFor = 0; ///< which hex the next map click is for
    std::optional<HexGrid> m_grid;
    QString m_error;
    bool m_filling = false; ///< fields being set from the grid, not by the user

    QLabel *lblHelp = nullptr;
    QLineEdit *txtHex[2]{};
    QLabel *lblPoint[2]{};
    QPushButton *cmdPick[2]{};
    QRadioButton *optEvenLow = nullptr;
    QRadioButton *optOddLow = nullptr;
    QDoubleSpinBox *spnX = nullptr;
    QDoubleSpinBox *spnY = nullptr;
    QDoubleSpinBox *spnColumn = nullptr;
    QDoubleSpinBox *spnRow = nullptr;
    QCheckBox *chkShow = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdClose = nullptr;
};
