#pragma once

#include <QWidget>

class QTableWidget;

/// The board's keys and mouse actions, listed beside the board window: what each key does
/// on the map and its counters, on the heat scale and in the window, and what the mouse does.
class frmKeys : public QWidget {
    Q_OBJECT
public:
    explicit frmKeys(QWidget *parent = nullptr);

    /// The listing: a heading row spans both columns, every other row is a key and its action.
    QTableWidget *tblKeys = nullptr;
};
