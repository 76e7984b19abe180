#pragma once

#include "core/common/Language.h"

#include "core/board/Board.h"
#include "core/board/BoardState.h"
#include "core/boardlog/Autosave.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/boardlog/GameRecord.h"
#include "core/grid/HexGrid.h"
#include "core/session/GHMW_base.h"
#include "ui/net/RoomTypes.h"
#include "ui/print/PrintDocument.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointF>
#include <QPointer>
#include <QSize>

#include <array>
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
class frmSeats;
class RoomPort;
class frmKeys;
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
    /// The seat the ネット対戦 menu joins rooms through; none (the start): its items stay off.
    void SetRoomPort(RoomPort *link);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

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
    /// What the map dialog gave: a picture now decoding, a bare name (a cancelled preset), or
    /// nothing (a cancel, an unreadable picture, both already told).
    struct MapChoice {
        enum class Kind { None, Picture, Bare };
        Kind kind = Kind::None;
        QString name;
    };
    /// The map selection itself, its dialog opening with `preset`.
    MapChoice selectMap(const QString &preset = QString());
    /// Starts decoding the picture at `path` as the map, or says why it cannot and leaves the
    /// map as it was. The one load step of the map selection, the restore, undo and redo.
    bool showMap(const QString &path);
    /// A map whose picture is whole: the board takes its name (the session keeps the step
    /// that chose it).
    void picMap_Loaded();
    /// A map found damaged while it was decoded: the message, and the earlier map and its
    /// name come back.
    void picMap_LoadFailed(const QString &path, const QString &message);
    void vsMap_Change();
    void hsMap_Change();

    // Zoom, the overview and the window's size (the map view takes what the window gains);
    // the view controller keeps the zoom, the scrolling and the kept size.
    void buildViewMenu();
    void mnuOverview_Click();
    /// 表示 ▸ 言語 / Language: keeps the language chosen for the next start.
    void mnuLanguage_Click(Language::Interface language);
    /// The interface's language the window was built in.
    Language::Interface shownLanguage() const;
    /// Lays the map view and the panel out for the client area's size.
    void layoutClient();
    /// What a maximised window gives the panel beyond its layout: width and height for the
    /// piece list (in `columns` of `cell`-sized entries when one column cannot show all).
    struct PanelRoom {
        int width = 0;
        int height = 0;
        int columns = 1;
        QSize cell;
    };
    PanelRoom panelRoom(int dx, int dy) const;
    /// Lays the panel out at the right edge with `dx` × `dy` pixels beyond the layout's size;
    /// returns the width it took from the map view.
    int layoutPanel(int dx, int dy);
    /// Opens a window beside the board window where the screen has room, else over the panel.
    void placeBeside(QWidget *window) const;
    /// The board window's frame around its client area, as the window manager draws it now.
    QMargins frameMargins() const;
    /// Keeps the board window's frame while it is not maximised, for the windows opened beside.
    void keepFrameMargins();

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

    // Network play: the ネット対戦 menu, the room's state at the menu bar's end while in a
    // room, and the 参加者 window. Out of a room nothing of it shows but the menu.
    void buildNetMenu();
    void mnuConnect_Click();
    void mnuDisconnect_Click();
    void mnuSeats_Click();
    void room_StateChanged(RoomState state);
    void room_SeatsChanged(const QStringList &seats);
    void room_Notice(const QString &text);
    bool inRoom() const;
    void showRoomMap(const QString &mapFile, const QString &path);
    /// Brings the menu's items, the state at the menu bar's end and the 参加者 window in line
    /// with the room.
    void showRoom();
    // Help: the board's keys and the program's version.
    void buildHelpMenu();
    void mnuKeys_Click();
    void mnuAbout_Click();
    /// Shows the line that tells how to open a map while no map is shown, in the viewport's middle.
    void showNoMap();

    // Pieces and markers.
    /// Brings counter i and its markers on screen in line with the board.
    void showPiece(int i);
    /// Brings the piece list's entries in line with the board's names.
    void showNames();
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
    /// Brings txtR and cmdMinus in line with the turn of `shown` (the board's, or a restore's
    /// while it reads its headers).
    void showTurn(const Board &shown);
    void showTurn() { showTurn(board()); }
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
    /// Waits until a map picture still decoding is whole or found damaged, so that the board
    /// names the map on the screen.
    void waitForComingMap();
    void cmdLoad_Click();
    /// Finds or asks for the map of one header line of a restored log; false when the user
    /// did not choose one, with the map and its name as they were. A bare name chosen for a
    /// header without a map lands in `bareMap`.
    bool settleMap(const BoardLogFormat::Header &header, std::optional<QString> &bareMap);
    /// Keeps the restore as a step; a map it chose that still decodes is named by the step,
    /// and by the board once it is whole.
    void commitRestore(const QString &path, Board after, const std::optional<QString> &bareMap, bool newRecord);
    /// Keeps the board in the program folder's autosave log (and the record beside it).
    void autosave();
    /// Keeps the game's record beside the autosave log, with the log it belongs to (its bytes),
    /// when either changed.
    void keepAutosaveRecord(const QString &autosavePath, const QByteArray &logBytes);

    // Undo, redo and the game's record.
    /// Ends every handler that changes the board: the session keeps `after` as the step, and
    /// the window follows its signal. False when nothing changed.
    bool commit(const BoardStep &step, const Board &after);
    /// Follows every change of the board, whoever made it (this window, a dialog, undo): the
    /// controls, the map picture an undo leads to, the edit menu and the autosave.
    void session_Changed(const BoardChange &change);
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuRecord_Click();
    /// Brings the edit menu's captions and states in line with the history.
    void showEditMenu();
    /// Gives a window beside the board (the record) the board window's undo and redo keys.
    void addUndoKeys(QWidget *window);

    // The board as a picture file.
    void buildPictureMenu();
    void mnuPicture_Click();
    /// The part of the map a picture at `scale` shows: all of it, or what the viewport shows.
    QRect pictureArea(double scale, bool inView) const;

    // Record sheets on paper and in PDF.
    void buildPrintMenu();
    enum class SheetOutput { Print, Preview, Pdf };
    /// The chosen piece's sheet, or every registered piece's (nothing, with the message shown,
    /// when there is none).
    std::optional<PrintDocument> sheetsToPrint(bool every);
    void printSheets(bool every, SheetOutput output);
    void mnuSheetPrint_Click();
    void mnuSheetPreview_Click();
    void mnuSheetPdf_Click();
    void mnuSheetsPrint_Click();
    void mnuSheetsPreview_Click();
    void mnuSheetsPdf_Click();

    GHMW_base &m_base;
    const Platform &m_platform;
    std::unique_ptr<cmMap> m_cmMap;

    /// The board every control shows: the session's.
    const Board &board() const;
    BoardSession &session() { return m_base.session; }
    /// The panel's controls and their places at the layout's size; they keep to the right edge.
    std::vector<std::pair<QWidget *, QRect>> m_panel;
    frmOverview *m_overview = nullptr;
    std::optional<HexGrid> m_grid; ///< the grid of the picture now shown
    QString m_gridOf;              ///< the picture path m_grid was looked up for
    quint64 m_gridLookups = 0;     ///< pictures shown so far: a grid read for an earlier one is dropped
    QPointer<frmGrid> m_gridDialog;
    std::optional<Hex> m_rangeTo; ///< the hex under the mouse while Shift is held
    QLabel *lblRange = nullptr;
    Autosave m_autosave;
    GameRecord::RecordFile m_autosaveRecord; ///< the record kept beside the autosave log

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

    // Network play.
    RoomPort *m_room = nullptr;
    QString m_mapPath;                       ///< the picture file last handed to the map view
    bool m_roomReached = false;              ///< the seat has been at the room's board since it joined
    QString m_roomName;                      ///< the room joined last
    QStringList m_seats;                     ///< the room's players as it reported them
    QStringList m_notices;                   ///< the room's notices, newest last
    bool m_leaving = false;                  ///< 切断 asked for the Left that follows
    bool m_joining = false;                  ///< a join under way: a Left is its failure
    RoomState m_roomState = RoomState::Left; ///< the state shown last
    QLabel *lblRoom = nullptr;
    frmSeats *m_seatsWindow = nullptr;
    QAction *mnuConnect = nullptr;
    QAction *mnuDisconnect = nullptr;
    QAction *mnuSeats = nullptr;
    QAction *mnuKeys = nullptr;
    QAction *mnuAbout = nullptr;
    frmKeys *m_keys = nullptr; ///< the key listing, once opened
    QMargins m_frameMargins;   ///< the board window's frame when last seen with one
    QLabel *lblNoMap = nullptr;
};
