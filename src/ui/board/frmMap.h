#pragma once

#include "core/board/Board.h"
#include "core/board/BoardState.h"
#include "core/boardlog/Autosave.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/boardlog/GameRecord.h"
#include "core/grid/HexGrid.h"
#include "core/session/GHMW_base.h"

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <QSet>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct Platform;
class cmMap;
class HeatScale;
class MapFrame;
class MapSurface;
class MapViewController;
class MechCounter;
class frmRecord;
class frmGrid;
class frmOverview;
class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

/// The board window: the map with its pieces, the turn counter, the heat scale, the piece list
/// and the buttons and menus that reach everything else. Closing it ends the program.
class frmMap : public QMainWindow {
    Q_OBJECT
public:
    frmMap(GHMW_base &base, const Platform &platform, QWidget *parent = nullptr);
    ~frmMap() override;

    /// The shared file dialog component and the properties it holds now, read-only.
    const cmMap &FileDialog() const { return *m_cmMap; }
    /// The map view's zoom: view pixels per picture pixel (1 shows the picture at natural size).
    double Zoom() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Construction, one area at a time.
    void buildPanel();
    void buildMenus();
    void buildMapView();
    void buildPieces();
    void buildTurnCounter();
    void buildHeatScale();
    /// The map's, the counters' and the heat scale's input, as each reports it, to the handlers.
    void connectInput();

    // Startup and end.
    void Form_Load();
    void Form_Resize();
    void cmdEnd_Click();
    void cmdSet_Click();
    void cmdRegist_Click();
    void cmdData_Click();
    void cmdDamage_Click();

    // Map view.
    void cmdMap_Click();
    /// The map selection itself, its dialog opening with `preset`: true when a map was chosen
    /// and is now shown.
    bool selectMap(const QString &preset = QString());
    /// Shows the picture at `path` as the map, or says why it cannot and leaves the map as it
    /// was. The one load step of the map selection and the restore.
    bool showMap(const QString &path);
    /// A map whose picture is whole: the board takes its name, and the step that chose it is
    /// kept (and autosaved).
    void picMap_Loaded();
    /// A map found damaged while it was decoded: the message, and the earlier map and its
    /// name come back.
    void picMap_LoadFailed(const QString &path, const QString &message);
    /// The map a decode under way ends in, else the one the board names.
    QString mapInView() const;
    /// The map still decoding will not name the board: a newer load, an undo elsewhere, a
    /// failure.
    void letPendingMapGo();
    void vsMap_Change();
    void hsMap_Change();

    // Zoom, the overview and the window's size (the map view takes what the window gains);
    // the view controller keeps the zoom, the scrolling and the kept size.
    void buildViewMenu();
    void mnuOverview_Click();
    /// Lays the map view and the panel out for the client area's size.
    void layoutClient();

    // The map's hex grid: kept beside the map picture, set in its dialog, drawn for checking,
    // and used by the pieces and the range line.
    void buildGridMenu();
    void mnuGrid_Click();
    void mnuGridLines_Click();
    /// Reads the grid kept beside the picture now shown, if there is one.
    void loadGrid();
    void frmGrid_SaveRequested(const HexGrid &grid);
    void frmGrid_RemoveRequested();
    /// Brings the outline and the range line in line with the grid, the dialog and the mouse.
    void showGridOverlay();
    /// The mouse over the map (twips of the picture): with Shift, the range line from the
    /// chosen piece to the hex under it.
    void picMap_MouseMove(int Shift, QPointF at);
    /// Shift pressed or let go in the map, a counter or the heat scale: the range line for the
    /// mouse where it rests over the map.
    void followShift(bool held);
    void clearRange();
    /// The text a counter shows when the mouse rests on it: its name, hex and facing, and its
    /// range from the chosen piece.
    QString counterToolTip(int i) const;
    /// Counter Index is about to show its tooltip: the text as the board stands now, with a grid.
    void cmdMech_ToolTip(int Index);

    // Pieces and markers.
    /// Brings counter i and its markers on screen in line with the board.
    void showPiece(int i);
    /// Brings the piece list's entries in line with the board's names.
    void showNames();
    /// Brings every control of the window in line with the board.
    void showBoard();
    void picMap_MouseDown(int Button, int Shift, float X, float Y);
    void picMap_KeyDown(int KeyCode, int Shift);
    void cmdMech_Click(int Index);
    void cmdMech_KeyDown(int Index, int KeyCode, int Shift);
    void lstMech_DblClick();
    void cmdErase_Click();
    void cmdClear_Click();
    void cmdMill_Click();
    void cmdPoint_Click();

    // Turn counter and heat scale.
    /// Brings txtR and cmdMinus in line with the board's turn.
    void showTurn();
    /// Brings the heat pointer and its tooltip in line with the board's heat.
    void showHeat();
    void cmdPlus_Click();
    void cmdMinus_Click();
    void cmdSlider_Click();
    void picSlider_KeyDown(int KeyCode, int Shift);

    // Rename.
    void cmdName_Click();

    // Board log.
    /// The board as it stands, as a board log would hold it.
    BoardLogFormat::BuildResult buildLog() const;
    void cmdSave_Click();
    void cmdLoad_Click();
    /// Finds or asks for the map of one header line of a restored log; false when the user
    /// did not choose one, with the map and its name as they were.
    bool settleMap(const BoardLogFormat::Header &header);
    /// Keeps the restore as a step; a map it chose that still decodes is named by the step,
    /// and by the board once it is whole.
    void commitRestore(const QString &path);
    /// Keeps the board in the program folder's autosave log (and the record beside it).
    void autosave();
    /// Keeps the game's record beside the autosave log when it changed.
    void keepAutosaveRecord(const QString &autosavePath);

    // Undo, redo and the game's record.
    /// Ends every handler that changes the board: the change becomes a step, the edit menu
    /// follows, the record window too, and the autosave keeps the board.
    void commit(const BoardStep &step);
    /// After a dialog that made steps of its own.
    void boardChanged();
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuRecord_Click();
    /// Shows a board the history gives back: every control, and the map picture when the map
    /// differs from the one shown (saying so when its file cannot be read).
    void showHistoryBoard(const Board &earlier);
    /// Brings the edit menu's captions and states in line with the history.
    void showEditMenu();
    /// Gives a dialog over the board the undo and redo keys; `follow` brings its controls in
    /// line with the board afterwards.
    void addUndoKeys(QWidget *dialog, const std::function<void()> &follow);

    GHMW_base &m_base;
    const Platform &m_platform;
    std::unique_ptr<cmMap> m_cmMap;

    /// The board every control shows: the one the program shares.
    Board &board();
    const Board &board() const;

    /// A map picture being decoded, and what waits for it to be whole: the board's name, and
    /// the step that chose it.
    struct PendingMap {
        QString path;
        std::optional<BoardStep> step; ///< a map selection's step, kept once the picture is whole
        qsizetype from = -1;           ///< the history's board from which steps name the map (a restore, undo, redo)
        bool named = false;            ///< the history named the map before (undo, redo): a failure keeps that name
    };
    std::optional<PendingMap> m_pendingMap;
    QSet<QString> m_restoredMaps; ///< maps the restore under way has shown (its headers may repeat)
    /// The panel's controls and their places at the layout's size; they keep to the right edge.
    std::vector<std::pair<QWidget *, QPoint>> m_panel;
    frmOverview *m_overview = nullptr;
    std::optional<HexGrid> m_grid; ///< the grid of the picture now shown
    QString m_gridOf;              ///< the picture path m_grid was looked up for
    QPointer<frmGrid> m_gridDialog;
    std::optional<Hex> m_rangeTo; ///< the hex under the mouse while Shift is held
    QLabel *lblRange = nullptr;
    Autosave m_autosave;
    GameRecord::RecordFile m_autosaveRecord; ///< the record kept beside the autosave log
    bool m_autosaveRecordStarted = false;    ///< the previous run's record file has been kept aside

    // Right-hand panel.
    QWidget *m_client = nullptr;
    QPushButton *cmdMap = nullptr;
    QPushButton *cmdEnd = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdLoad = nullptr;
    QPushButton *cmdMill = nullptr;
    QPushButton *cmdPoint = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdErase = nullptr;
    QPushButton *cmdName = nullptr;
    QPushButton *cmdSet = nullptr;
    QPushButton *cmdRegist = nullptr;
    QPushButton *cmdData = nullptr;
    QPushButton *cmdDamage = nullptr;
    QWidget *SepLine1 = nullptr;
    QWidget *SepLine2 = nullptr;
    QWidget *Line1 = nullptr;
    QWidget *Line2 = nullptr;
    QListWidget *lstMech = nullptr;
    QLabel *Image1 = nullptr;

    // Map view.
    MapFrame *picFrame = nullptr;
    MapSurface *picMap = nullptr;
    QScrollBar *vsMap = nullptr;
    QScrollBar *hsMap = nullptr;
    MapViewController *m_view = nullptr; ///< the zoom, the scrolling and the window's kept size

    // Pieces.
    std::array<MechCounter *, 24> cmdMech{};

    // Turn counter and heat scale.
    QLineEdit *txtR = nullptr;
    QPushButton *cmdPlus = nullptr;
    QPushButton *cmdMinus = nullptr;
    QLabel *lblHeat = nullptr;
    HeatScale *picSlider = nullptr;
    QPushButton *cmdSlider = nullptr;

    // Menus.
    QAction *mnuMap = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuLoad = nullptr;
    QAction *mnuEnd = nullptr;
    QAction *mnuMill = nullptr;
    QAction *mnuPoint = nullptr;
    QAction *mnuClear = nullptr;
    QAction *mnuErase = nullptr;
    QAction *mnuName = nullptr;
    QAction *mnuSet = nullptr;
    QAction *mnuRegist = nullptr;
    QAction *mnuData = nullptr;
    QAction *mnuDamage = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;
    QAction *mnuRecord = nullptr;

    frmRecord *m_record = nullptr; ///< the record window, once opened
    QAction *mnuOverview = nullptr;
    QAction *mnuGrid = nullptr;
    QAction *mnuGridLines = nullptr;
};
