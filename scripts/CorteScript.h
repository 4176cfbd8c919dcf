#pragma once
// Build-time side of the catalogue: cutting the script source into pieces for
// the 99 slots, writing and reading back the generated units, and the lines
// the program must see once the pieces are assembled. Used by the generator
// qv_cortador and by its tests; the program itself never links this.
#include "scripts/MontaScript.h"
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <span>

namespace qv::corte {

// Default size limit of one piece, in UTF-16 characters.
constexpr qsizetype LimitePadrao = 50000;

// One cut: the piece before it ends at `fimPeca`, the next one starts at
// `inicioProxima` (offsets in the lines joined by CR LF). `coluna` is -1 for a
// cut between line `linha` and the next, else the blank of line `linha` that
// the cut replaces.
struct Corte {
    qsizetype fimPeca = 0;
    qsizetype inicioProxima = 0;
    int linha = 0;
    int coluna = -1;
};

struct ScriptCortado {
    QStringList Pecas;           // in catalogue order
    QList<Corte> Cortes;         // Pecas.size() - 1 of them
    QStringList LinhasEsperadas; // what assembling the pieces must give
};

// Cuts the lines into pieces of at most `limite` characters. A cut falls
// between two non-blank lines (inside a statement only before a line without
// indentation, whose blanks would otherwise be lost) or on a single blank
// between two words outside quoted text, before the line's first ";" and in a
// statement without "#" (splitting a line adds a step of the reader's "';'"
// protection, which could move a "'#'" the script wrote). The result reads as
// the same statements as the source. Raises qv::Erro when a stretch of
// `limite` characters offers no place to cut. Does not check the slot count.
ScriptCortado CortaScript(const QStringList &linhas, qsizetype limite = LimitePadrao);

// The source of unit ScriptN (1..9): its 11 slots as UTF-16 literals, and,
// when `idioma` is given, the constant Idioma.
QString EmiteUnidade(int numero, std::span<const QString, SlotsPorUnidade> vagas, const QString &origem,
                     std::optional<int> idioma);

// Reads the slots back from a unit written by EmiteUnidade; raises qv::Erro
// when the text is not such a unit or does not hold exactly 11 slots.
std::array<QString, SlotsPorUnidade> LeUnidade(const QString &codigo);

} // namespace qv::corte
