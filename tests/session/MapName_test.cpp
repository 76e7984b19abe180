/*
 * Feeds events to MapName, which keeps track of a map's name while its picture is still being
 * loaded, and checks the state, the coming name and the outcome handed back. Each table row first
 * plays the events that lead to a state, checks that state, then plays one more event and checks
 * its outcome and the state after it. The outcome tells the caller whether to name the board,
 * which step to keep and from which step on to amend or rename. A separate test covers the maps a
 * restore remembers.
 */
#include "core/board/BoardStep.h"
#include "core/session/MapName.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using State = MapName::State;

// One event of the map's name, as the board window and the session report it.
enum class Event { Chosen, ChosenByRestore, RestoreKept, Returned, Dropped, Loaded, Failed, FailedOther };

// Used for the choice as well as for the failure, so that Event::Failed concerns the map that is
// coming.
const QString kPath = u"/maps/swamp.jpg"_s;

// Events whose call is not asked for an outcome fall through to the empty one at the end, which
// equals the rows' none.
MapName::Outcome run(MapName &name, Event event)
{
    switch (event) {
    case Event::Chosen:
        name.Chosen(kPath, BoardSteps::Map(kPath));
        break;
    case Event::ChosenByRestore:
        name.ChosenByRestore(kPath);
        break;
    case Event::RestoreKept:
        // The 7 here and the 4 for Returned are step positions that must come back in the outcome;
        // they differ so that a row shows which event supplied the number.
        name.RestoreKept(7);
        break;
    case Event::Returned:
        name.Returned(kPath, 4);
        break;
    case Event::Dropped:
        name.Dropped();
        break;
    case Event::Loaded:
        return name.Loaded();
    case Event::Failed:
        return name.Failed(kPath);
    case Event::FailedOther:
        return name.Failed(u"/maps/other.jpg"_s);
    }
    return {};
}

// The rows pass -1 for amendFrom or renameFrom where no steps are to be changed.
MapName::Outcome outcome(bool nameBoard, bool step, qsizetype amendFrom, qsizetype renameFrom, bool quiet)
{
    MapName::Outcome o;
    o.nameBoard = nameBoard;
    if (step)
        o.step = BoardSteps::Map(kPath);
    o.amendFrom = amendFrom;
    o.renameFrom = renameFrom;
    o.quiet = quiet;
    return o;
}

} // namespace

Q_DECLARE_METATYPE(QList<Event>)
Q_DECLARE_METATYPE(MapName::State)
Q_DECLARE_METATYPE(MapName::Outcome)

class MapName_test : public QObject {
    Q_OBJECT
private slots:
    // After the events leading to a state, the last event gives its outcome and the state
    // after it; steps taken meanwhile name the coming map only where the state says so.
    void transitions_data()
    {
        QTest::addColumn<QList<Event>>("before");
        // This state and stepsNameIt hold before the last event; expected and after are what that
        // event brings.
        QTest::addColumn<State>("state");
        QTest::addColumn<bool>("stepsNameIt");
        QTest::addColumn<Event>("event");
        QTest::addColumn<MapName::Outcome>("expected");
        QTest::addColumn<State>("after");

        const MapName::Outcome none;
        QTest::newRow("shown, loaded: nothing")
            << QList<Event>{} << State::Shown << false << Event::Loaded << none << State::Shown;
        QTest::newRow("shown, failed: nothing")
            << QList<Event>{} << State::Shown << false << Event::Failed << none << State::Shown;
        QTest::newRow("coming, loaded: the board takes it and the step is kept")
            << QList<Event>{Event::Chosen} << State::Coming << false << Event::Loaded
            << outcome(true, true, -1, -1, false) << State::Shown;
        QTest::newRow("coming, failed: the earlier map stays, no step")
            << QList<Event>{Event::Chosen} << State::Coming << false << Event::Failed << none << State::Shown;
        // A failure is matched by path, so a late report about some other picture must not end the
        // wait for this one.
        QTest::newRow("coming, another picture failed: still coming")
            << QList<Event>{Event::Chosen} << State::Coming << false << Event::FailedOther << none << State::Coming;
        QTest::newRow("coming, dropped") << QList<Event>{Event::Chosen} << State::Coming << false << Event::Dropped
                                         << none << State::Shown;
        QTest::newRow("restoring, loaded while the log is read: named quietly")
            << QList<Event>{Event::ChosenByRestore} << State::Restoring << false << Event::Loaded
            << outcome(true, false, -1, -1, true) << State::Shown;
        QTest::newRow("restoring, the restore kept") << QList<Event>{Event::ChosenByRestore} << State::Restoring
                                                     << false << Event::RestoreKept << none << State::RestoredComing;
        QTest::newRow("restored and coming, loaded: the steps since the restore name it")
            << QList<Event>{Event::ChosenByRestore, Event::RestoreKept} << State::RestoredComing << true
            << Event::Loaded << outcome(true, false, 7, -1, false) << State::Shown;
        // The same 7 comes back as renameFrom here and as amendFrom when the picture loads: on
        // failure the steps since the restore must stop naming a map that never came.
        QTest::newRow("restored and coming, failed: its steps name the earlier map")
            << QList<Event>{Event::ChosenByRestore, Event::RestoreKept} << State::RestoredComing << true
            << Event::Failed << outcome(false, false, -1, 7, false) << State::Shown;
        QTest::newRow("a restore kept without a map of its own: nothing")
            << QList<Event>{Event::Chosen} << State::Coming << false << Event::RestoreKept << none << State::Coming;
        QTest::newRow("returned and coming, loaded")
            << QList<Event>{Event::Returned} << State::ReturnedComing << true << Event::Loaded
            << outcome(true, false, 4, -1, false) << State::Shown;
        // Unlike a failed choice, a failed return still names the board, and no steps need
        // changing because they already carry the name.
        QTest::newRow("returned and coming, failed: named all the same")
            << QList<Event>{Event::Returned} << State::ReturnedComing << true << Event::Failed
            << outcome(true, false, -1, -1, false) << State::Shown;
        QTest::newRow("a newer choice replaces a coming one")
            << QList<Event>{Event::Returned} << State::ReturnedComing << true << Event::Chosen << none << State::Coming;
    }
    void transitions()
    {
        QFETCH(QList<Event>, before);
        QFETCH(State, state);
        QFETCH(bool, stepsNameIt);
        QFETCH(Event, event);
        QFETCH(MapName::Outcome, expected);
        QFETCH(State, after);

        MapName name;
        for (Event e : before)
            run(name, e);
        QCOMPARE(name.state(), state);
        // ForSteps gives back the name passed in unless the coming map is to be used in its place.
        QCOMPARE(name.ForSteps(u"/maps/forest.jpg"_s), stepsNameIt ? kPath : u"/maps/forest.jpg"_s);
        QCOMPARE(name.coming(), state == State::Shown ? QString() : kPath);

        // This plays the last event, so the state checks below have to follow it.
        QCOMPARE(run(name, event), expected);
        QCOMPARE(name.state(), after);
        if (after == State::Shown)
            QVERIFY(name.coming().isEmpty());
    }

    // The maps a restore has shown are its own: a new restore starts without any.
    void restoreRemembersItsMaps()
    {
        MapName name;
        name.StartRestore();
        name.ChosenByRestore(kPath);
        // The picture is reported whole before the question below, and the outcome itself is not
        // needed here.
        name.Loaded();
        QVERIFY(name.RestoreHasShown(kPath));
        name.StartRestore();
        QVERIFY(!name.RestoreHasShown(kPath));
    }
};

// Runs with a core application only, so these tests need no display.
QTEST_GUILESS_MAIN(MapName_test)
#include "MapName_test.moc"
