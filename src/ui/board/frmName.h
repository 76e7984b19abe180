#pragma once

#include "core/board/BoardState.h"
#include "core/board/PieceRename.h"

#include <QDialog>

#include <array>
#include <optional>

struct Platform;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// The piece rename dialog: a new name, one of ten counter colours and a mark. It opens on the
/// piece's own colour and mark and hands back what OK decided; the caller applies it.
class frmName : public QDialog {
    Q_OBJECT
public:
    frmName(const PieceState &piece, const Platform &platform, QWidget *parent = nullptr);

    /// What OK decided; nothing after Cancel or while the dialog is open.
    const std::optional<PieceRename::Decision> &Decision() const { return m_decision; }

    /// The window frame counts as Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtName_KeyPress(int KeyAscii);

    const Platform &m_platform;
    const qint32 m_color; ///< the counter's colour as the dialog opened
    const QString m_mark; ///< the counter's mark as the dialog opened
    std::optional<PieceRename::Decision> m_decision;

    QLabel *Label1 = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QRadioButton *, 10> Option1{};
    QLabel *Label3 = nullptr;
    QLineEdit *txtMark = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
