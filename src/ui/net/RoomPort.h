#pragma once

#include "ui/net/RoomTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

class BoardSession;

/// The board window's way into a room: the seat that shares the session's board with the other
/// players. The window joins and leaves through it and follows what it reports; the seat itself
/// applies every step through the session, so the window shows a room's steps as its own.
class RoomPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Takes a seat in the room at `address`, sharing `session`'s board. It returns with the
    /// seat in the room (Connected or Reconnecting) or out of it (Left), a notice first saying
    /// why it could not join.
    virtual void Join(const RoomAddress &address, BoardSession &session) = 0;
    /// Leaves the room; the board stays as it stands.
    virtual void Leave() = 0;
    virtual RoomState State() const = 0;

    /// In a room, what the edit menu's undo and redo items say: whose step they take back or
    /// make again. Empty: the history's own text.
    virtual QString UndoText() const { return {}; }
    virtual QString RedoText() const { return {}; }
    /// The picture to show for the room's map `mapFile`: the file itself where this machine has
    /// it, else the copy fetched from the room; empty while there is none.
    virtual QString PictureFor(const QString &mapFile) const { return mapFile; }

signals:
    void stateChanged(RoomState state);
    /// The players seated in the room, in the room's order.
    void seatsChanged(const QStringList &seats);
    /// A line for the players: someone came or went, a step the room refused.
    void notice(const QString &text);
    /// UndoText or RedoText says something else now.
    void editTextsChanged();
    /// The picture of the room's map `mapFile` has come from the room, at `path`.
    void mapArrived(const QString &mapFile, const QString &path);
};
