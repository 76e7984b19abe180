#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

struct Board;

/// What a piece's record sheet holds, as data: the painter lays it out on a page and the
/// tests read it back from the printed file. Every text is the one printed.
namespace RecordSheet {

/// A location's points: its maximum as a row of boxes, those lost filled.
struct Boxes {
    QString label;   ///< the location's name ("頭部" …)
    int max = 0;     ///< boxes in the row (never below 0)
    int current = 0; ///< points left; the rest of the row is filled
    /// The boxes filled: the points lost, within the row.
    int Lost() const { return max - qBound(0, current, max); }
    /// "current / max" as printed beside the row.
    QString Figures() const;
};

/// One entry of the equipment list.
struct Equipment {
    QString name;
    QString location;
    QString amount; ///< empty where the record holds "0"
};

/// One ammunition slot and its rounds left.
struct Ammo {
    QString name;
    int shots = 0;
};

struct Sheet {
    int piece = -1;
    QString title;     ///< "記録用紙" and the piece's name
    QString pieceName; ///< the board's name of the piece
    QString mark;      ///< the counter's mark
    qint32 color = 0;  ///< the counter's colour, &H00BBGGRR&
    QString colorText; ///< that colour as the program writes it ("&H000000FF&")
    QString turn;      ///< "Start" or the turn ("3R")
    QString design;    ///< ID and design name
    QString status;
    qint16 weight = 0;
    qint16 walk = 0, run = 0, jump = 0;
    qint16 heatSinks = 0;
    QList<Boxes> armor;     ///< armour locations 0..10
    QList<Boxes> structure; ///< structure locations 0..7
    QList<Equipment> equipment;
    QList<Ammo> ammo;
};

/// The sheet of `piece` (0..23) as the board stands; one without a design shows no unit data.
Sheet Build(const Board &board, int piece);

/// The sheets of every registered piece, in piece order; none when no piece is registered.
QList<Sheet> BuildRegistered(const Board &board);

/// The PDF's offered file name for one piece's sheet, "記録用紙_" and the piece's name: a
/// character no file name may hold (a folder separator among them) becomes "_", so a name
/// read from a board log never points the dialog into another folder.
QString PdfFileName(const QString &pieceName);

/// The labels the painter prints, one place for their texts.
QString NameLabel();                      ///< "機体名"
QString MarkLabel();                      ///< "マーク"
QString ColorLabel();                     ///< "色"
QString TurnLabel();                      ///< "ターン"
QString DesignLabel();                    ///< "機種"
QString StatusLabel();                    ///< "状態"
QString WeightLabel();                    ///< "重量"
QString MovementLabel();                  ///< "移動力"
QString MovementText(const Sheet &sheet); ///< "歩行 %1 / 走行 %2 / 跳躍 %3"
QString HeatSinkLabel();                  ///< "放熱器"
QString ArmorHeading();                   ///< "装甲"
QString StructHeading();                  ///< "内部構造"
QString EquipHeading();                   ///< "装備"
QString AmmoHeading();                    ///< "弾薬"
QString ShotsText(int shots);             ///< "残弾 %1"
QString NoUnitData();                     ///< "この機体は機体データが登録されていません。"
/// The foot of each page: "%1 / %2 枚目".
QString PageText(int page, int pages);

} // namespace RecordSheet
