#include "ui/widgets/ListBoxes.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace {

// Draws an entry no wider than the box, so a long one ends in "…" at its edge (a list lays
// every entry out as wide as its widest), and shows its whole text as a tooltip then.
class WholeTextToolTip final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem inBox = option;
        if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
            inBox.rect.setRight(std::min(inBox.rect.right(), view->viewport()->rect().right()));
        QStyledItemDelegate::paint(painter, inBox, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (option.rect.left() + sizeHint(option, index).width() > view->viewport()->width()) {
            QToolTip::showText(event->globalPos(), text, view);
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
};

} // namespace

namespace ListBoxes {

void FitToWidth(QAbstractItemView *view)
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setTextElideMode(Qt::ElideRight);
    view->setItemDelegate(new WholeTextToolTip(view));
}

} // namespace ListBoxes
