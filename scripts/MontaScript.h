#pragma once
// Assembly of the embedded script: the 99 text slots of the catalogue, taken
// in catalogue order, become the script lines the runner walks through. The
// generator that cuts the script at build time checks its cut with this same
// routine, so what it proves is what the program will see.
#include <QStringList>
#include <QStringView>
#include <span>

namespace qv {

constexpr int UnidadesScript = 9;
constexpr int SlotsPorUnidade = 11;
constexpr int SlotsCatalogo = UnidadesScript * SlotsPorUnidade;

// Every slot is trimmed (codes up to 32 at both ends); an empty result is
// skipped; otherwise its lines, split at CR LF, lone CR or lone LF, are
// appended as new entries, so the first line of a piece always starts an entry
// of its own. Linear in the total size of the slots.
QStringList MontaStringComandos(std::span<const QStringView, SlotsCatalogo> vagas);

// The same lines without a copy of their text: every entry refers to the
// slots' own characters, so the slots must outlive the list and never change,
// as the catalogue's constants do. The script then sits in memory once, in
// the program's own file, whatever its size.
QStringList MontaStringComandosSemCopia(std::span<const QStringView, SlotsCatalogo> vagas);

} // namespace qv
