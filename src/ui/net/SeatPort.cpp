#include "ui/net/SeatPort.h"

SeatPort::SeatPort(const QString &mapCache, QObject *parent) : RoomPort(parent)
{
    m_seat.setMapCache(mapCache);
    connect(&m_seat, &RoomSeat::stateChanged, this, &RoomPort::stateChanged);
    connect(&m_seat, &RoomSeat::seatsChanged, this, &RoomPort::seatsChanged);
    connect(&m_seat, &RoomSeat::notice, this, &RoomPort::notice);
    // A peer's step that could not be read is in the record already; the notices name it too.
    connect(&m_seat, &RoomSeat::refused, this, &RoomPort::notice);
    connect(&m_seat, &RoomSeat::mapArrived, this, &RoomPort::mapArrived);
}

void SeatPort::Join(const RoomAddress &address, BoardSession &session)
{
    m_seat.join(address, session);
}

void SeatPort::Leave()
{
    m_seat.leave();
}

RoomState SeatPort::State() const
{
    return m_seat.state();
}

QString SeatPort::PictureFor(const QString &mapFile) const
{
    return m_seat.pictureFor(mapFile);
}
