/*
 * Checks how a Message is turned into a message box call, using a scripted box that records what
 * it was asked to show and gives back a prepared answer. The table pairs each kind with its icon
 * and buttons. The test sends one message per row, then compares the recorded call with the row.
 */
#include "core/common/Message.h"
#include "platform/MessageBoxSeam.h"
#include "support/ScriptedSeams.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Icon = MessageBoxSeam::Icon;
using Buttons = MessageBoxSeam::Buttons;

Q_DECLARE_METATYPE(Message::Kind)
Q_DECLARE_METATYPE(MessageBoxSeam::Icon)
Q_DECLARE_METATYPE(MessageBoxSeam::Buttons)

class MessageBoxSeam_test : public QObject {
    Q_OBJECT
private slots:
    // A message's kind gives the box its icon and its buttons; text and title go through as
    // they are, and the answer comes back.
    void kindGivesIconAndButtons_data()
    {
        QTest::addColumn<Message::Kind>("kind");
        QTest::addColumn<Icon>("icon");
        QTest::addColumn<Buttons>("buttons");
        QTest::newRow("information") << Message::Kind::Information << Icon::Information << Buttons::Ok;
        QTest::newRow("warning") << Message::Kind::Warning << Icon::Exclamation << Buttons::Ok;
        QTest::newRow("overwrite question")
            << Message::Kind::OverwriteQuestion << Icon::Exclamation << Buttons::OkCancel;
        QTest::newRow("error") << Message::Kind::Error << Icon::Critical << Buttons::Ok;
        QTest::newRow("yes-no question") << Message::Kind::YesNoQuestion << Icon::Information << Buttons::YesNo;
    }
    void kindGivesIconAndButtons()
    {
        QFETCH(Message::Kind, kind);
        QFETCH(Icon, icon);
        QFETCH(Buttons, buttons);
        ScriptedMessageBox scripted;
        // No is scripted for every row, even those with just an Ok button, so the result can only
        // be the box's own answer handed back.
        scripted.answers = {MessageBoxSeam::Answer::No};
        // Through the base reference the lookup of Show starts in MessageBoxSeam, so a Show
        // declared in the scripted class cannot hide the one taking a Message.
        MessageBoxSeam &seam = scripted;
        QCOMPARE(seam.Show(nullptr, Message{u"本文"_s, u"題名"_s, kind}), MessageBoxSeam::Answer::No);
        QCOMPARE(scripted.shown.size(), 1);
        QCOMPARE(scripted.shown[0].text, u"本文"_s);
        QCOMPARE(scripted.shown[0].title, u"題名"_s);
        QCOMPARE(scripted.shown[0].icon, icon);
        QCOMPARE(scripted.shown[0].buttons, buttons);
    }
};

QTEST_MAIN(MessageBoxSeam_test)
#include "MessageBoxSeam_test.moc"
