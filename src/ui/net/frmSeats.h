#pragma once

#include "ui/net/RoomTypes.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

/// The window "参加者": the room the board window is in, its state, the players seated there
/// and the room's notices, newest last. It stays open beside the board and follows the room.
class frmSeats : public QDialog {
    Q_OBJECT
public:
    explicit frmSeats(QWidget *parent = nullptr);

    /// The room's state as one line: "ルーム「…」：接続中" and the like.
    static QString StateText(const QString &room, RoomState state);

    void ShowRoom(const QString &room, RoomState state, const QStringList &seats, const QStringList &notices);

private:
    QLabel *lblState = nullptr;
    QListWidget *lstSeats = nullptr;
    QListWidget *lstNotice = nullptr;
    QPushButton *cmdClose = nullptr;
};
