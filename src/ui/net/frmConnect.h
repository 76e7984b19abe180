#pragma once

#include "ui/net/RoomSettings.h"
#include "ui/net/RoomTypes.h"

#include <QDialog>

#include <optional>

struct Platform;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The connect dialog of network play: the server, the room's name, the player's name and,
/// where the server wants one, a password or token. It opens on what was kept and hands back
/// what OK decided, checked; the caller keeps it and joins.
class frmConnect : public QDialog {
    Q_OBJECT
public:
    /// What OK decided: the address to join and whether its password is to be kept.
    struct Decision {
        RoomAddress address;
        bool remember = false;
    };

    frmConnect(const RoomSettings::Preset &preset, const Platform &platform, QWidget *parent = nullptr);

    /// What OK decided; nothing after Cancel or while the dialog is open.
    const std::optional<Decision> &Result() const { return m_decision; }
    static QString Title();

private:
    void cmdOK_Click();

    const Platform &m_platform;
    std::optional<Decision> m_decision;

    QLineEdit *txtServer = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtPlayer = nullptr;
    QLineEdit *txtPassword = nullptr;
    QCheckBox *chkRemember = nullptr;
    QLabel *lblHint = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
