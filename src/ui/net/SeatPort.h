#pragma once

#include "net/RoomSeat.h"
#include "ui/net/RoomPort.h"

/// The board window's way into a room through a real seat: the seat shares the session's board
/// over the room's server, this passes on what it reports.
class SeatPort final : public RoomPort {
    Q_OBJECT
public:
    /// `mapCache`: where map pictures fetched from the room are kept.
    explicit SeatPort(const QString &mapCache, QObject *parent = nullptr);

    void Join(const RoomAddress &address, BoardSession &session) override;
    void Leave() override;
    RoomState State() const override;
    QString PictureFor(const QString &mapFile) const override;

private:
    RoomSeat m_seat;
};
