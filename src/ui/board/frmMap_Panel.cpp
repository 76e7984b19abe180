// The right-hand panel of the board window as the window grows, and the place of the windows
// opened beside the board (the overview, the record, the grid set-up, the key listing).
#include "ui/board/frmMap.h"

#include "ui/board/HeatScale.h"
#include "ui/board/MapFrame.h"
#include "ui/board/frmOverview.h"
#include "ui/board/frmRecord.h"
#include "ui/grid/frmGrid.h"
#include "ui/help/frmKeys.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/WindowPlacement.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The panel's right-hand column of buttons and the turn counter's top, in twips of the layout.
constexpr double kRightColumn = 12600;
constexpr double kTurnCounterTop = 3840;

// Runs `then` once, when the window manager has put its frame around `window`.
class OnceFramed : public QObject {
public:
    OnceFramed(QWidget *window, std::function<void()> then) : QObject(window), m_window(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
            m_window->frameGeometry().size() != m_window->size()) {
            m_window->removeEventFilter(this);
            const std::function<void()> then = std::move(m_then);
            deleteLater();
            then();
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_then;
};

} // namespace

void frmMap::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Maximised or back: the panel takes its room or gives it back.
    if (event->type() == QEvent::WindowStateChange)
        layoutClient();
}

frmMap::PanelRoom frmMap::panelRoom(int dx, int dy) const
{
    PanelRoom room;
    // Only a window made as large as the screen allows has room to spare for the panel; any
    // other size gives all it gains to the map view.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) || lstMech->count() == 0)
        return room;
    const auto described =
        std::find_if(m_panel.begin(), m_panel.end(), [this](const auto &p) { return p.first == lstMech; });
    if (described == m_panel.end())
        return room;
    const QRect list = described->second;
    const int frame = 2 * lstMech->frameWidth();
    const int row = std::max(1, lstMech->sizeHintForRow(0));
    const int count = lstMech->count();

    // The list grows downwards by what the window gained in height (the title graphic keeps
    // to the bottom), to show every entry; where even that is too little, in columns.
    const int rowsFit = std::max(1, (list.height() + dy - frame) / row);
    room.columns = (count + rowsFit - 1) / rowsFit;
    const int rows = (count + room.columns - 1) / room.columns;
    room.height = std::max(0, rows * row + frame - list.height());

    // Each column as wide as the widest name, never narrower than the layout's list, and the
    // map view keeps at least half of what the window gained.
    const QFontMetrics metrics(lstMech->font());
    int widest = 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(lstMech->item(i)->text()));
    const int margins = 2 * (lstMech->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstMech) + 1) + 4;
    const int cellWidth = std::max(widest + margins, list.width() - frame);
    room.width = std::clamp(room.columns * cellWidth + frame - list.width(), 0, dx / 2);
    if (room.columns > 1 && (list.width() + room.width - frame) / room.columns < list.width() - frame) {
        // Too narrow for columns as wide as the layout's list: one column, as tall as it can be.
        room.columns = 1;
        room.height = std::min(dy, count * row + frame - list.height());
        room.width = std::clamp(cellWidth + frame - list.width(), 0, dx / 2);
    }
    room.cell = QSize((list.width() + room.width - frame) / room.columns, row);
    return room;
}

int frmMap::layoutPanel(int dx, int dy)
{
    if (m_panel.empty()) {
        for (QWidget *w : m_client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w != picFrame && w != vsMap && w != hsMap && w != SepLine1 && w != SepLine2)
                m_panel.emplace_back(w, w->geometry());
        }
    }
    const PanelRoom room = panelRoom(dx, dy);
    const bool grown = room.width > 0 || room.height > 0;
    const int right = Twips::ToPixels(kRightColumn);
    const int buttonsEnd = Twips::ToPixels(kTurnCounterTop);
    const int half = room.width / 2;
    for (const auto &[w, place] : m_panel) {
        // The panel keeps to the right edge; what it grows by opens up inside it.
        QRect r = place.translated(dx - room.width, 0);
        if (grown) {
            if (w == lstMech) {
                r.adjust(0, 0, room.width, room.height);
            } else if (w == Line1 || w == Line2) {
                r.adjust(0, 0, room.width, 0);
            } else if (w == Image1) {
                r.translate(half, dy);
            } else if (w == lblHeat || w == picSlider) {
                r.translate(room.width, 0);
            } else if (qobject_cast<QPushButton *>(w) && place.bottom() < buttonsEnd) {
                // The two columns of command buttons share the new width.
                if (place.left() >= right)
                    r.adjust(half, 0, room.width, 0);
                else
                    r.adjust(0, 0, half, 0);
            }
        }
        if (w->geometry() != r)
            w->setGeometry(r);
    }
    // In columns the entries run down the first column and on in the next.
    const bool columns = grown && room.columns > 1;
    if (lstMech->isWrapping() != columns) {
        lstMech->setFlow(QListView::TopToBottom);
        lstMech->setWrapping(columns);
    }
    const QSize cell = columns ? room.cell : QSize();
    if (lstMech->gridSize() != cell)
        lstMech->setGridSize(cell);
    return room.width;
}

void frmMap::placeBeside(QWidget *window) const
{
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    // Before its first showing a window's frame is not known yet: the board window's is taken,
    // as it was last seen unmaximised (maximised, the window manager draws less of it), and
    // the place is taken again once the window has a frame of its own.
    const bool full = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QMargins frame = full || frameMargins().isNull() ? m_frameMargins : frameMargins();
    const bool framed =
        window->testAttribute(Qt::WA_WState_Created) && window->frameGeometry().size() != window->size();
    const QSize size = framed ? window->frameGeometry().size() : window->size().grownBy(frame);
    if (!framed)
        new OnceFramed(window, [this, window] { placeBeside(window); });
    const QScreen *shown = screen();
    const QRect free = shown ? shown->availableGeometry() : QRect(QPoint(0, 0), size);
    QRect panel(m_client->mapToGlobal(lstMech->geometry().topLeft()), lstMech->size());
    for (const auto &[w, place] : m_panel)
        panel |= QRect(m_client->mapToGlobal(w->geometry().topLeft()), w->size());
    panel.setTop(m_client->mapToGlobal(QPoint(0, 0)).y());
    panel.setRight(m_client->mapToGlobal(QPoint(m_client->width() - 1, 0)).x());
    QList<QRect> taken;
    for (const QWidget *other : {static_cast<QWidget *>(m_overview), static_cast<QWidget *>(m_record),
                                 static_cast<QWidget *>(m_gridDialog.data()), static_cast<QWidget *>(m_keys)})
        if (other && other != window && other->isVisible())
            taken << other->frameGeometry();
    window->move(WindowPlacement::Beside(frameGeometry(), panel, size, free, taken));
}

QMargins frmMap::frameMargins() const
{
    return QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                    frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
}
