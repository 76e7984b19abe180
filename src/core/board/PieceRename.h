#pragma once

#include "core/common/Message.h"
#include <QString>
#include <QtGlobal>

#include <array>

struct PieceState;

/// The rules of the piece rename dialog `frmName`: its ten colours, which one it opens on,
/// what OK hands back, and which entries OK refuses.
namespace PieceRename {

/// One colour option `Option1(index)`: its caption, its colour (&H00BBGGRR&) and its place.
struct ColourOption {
    QString caption;
    qint32 color;
    float left, top;
};

inline constexpr int kOptionCount = 10;
/// "赤", the counters' start colour: selected in the layout.
inline constexpr int kLayoutOption = 1;

/// The ten options, their captions in the interface's language.
const std::array<ColourOption, kOptionCount> &ColourOptions();

/// The option the dialog opens on: the first whose colour is the counter's, otherwise "赤".
int OptionFor(qint32 color);

/// The mark OK hands back: the typed mark without its leading and trailing spaces, or the
/// mark the dialog opened with when nothing but spaces was typed.
QString MarkAfterOk(const QString &typed, const QString &opened);

/// Why OK cannot take the entries, for a message box; `field` says which box to correct.
struct Refusal {
    enum class Field { None, Name, Mark };
    Field field = Field::None;
    QString message;
    bool refused() const { return field != Field::None; }
};

/// Checks the name as typed and the mark as it would be taken. The board log keeps both in
/// comma-separated fields without quoting, so a comma would shift every later field of the
/// piece's line; and it is written in CP932, so a character without a code there would come
/// back as another one.
Refusal Check(const QString &name, const QString &typedMark);

/// What the user decided with OK: the new name (empty: the name stays), the colour and the mark.
struct Decision {
    QString name;
    qint32 color = 0;
    QString mark;
    bool operator==(const Decision &) const = default;
};

/// The name piece 0..23 starts with, as files store it: "未設定1" … "未設定24".
QString DefaultName(int piece);

/// What the window shows for a piece's name: a name the board starts with in the interface's
/// language ("未設定1", "Mech 1"); any other name, the user's own, as it is.
QString ShownName(const QString &name);

/// Lays a decision over a piece and its name: colour always, the mark when there is one, the
/// name when one was typed.
void Apply(const Decision &decision, PieceState &piece, QString &name);

/// Title of the dialog's and the rename operation's message boxes.
QString MessageTitle();

/// The rename operation's message when no piece is selected.
QString NoPieceMessage();
/// The same as a message box.
Message NoPiece();
/// A refusal as a message box.
Message Refused(const Refusal &refusal);

} // namespace PieceRename
