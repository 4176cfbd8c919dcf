/*
 * Flattens the nine units' text slots into one array of views, then assembles the script's lines
 * from it without copying the slot text.
 */
#include "Catalogo.h"

namespace qv {

std::array<QStringView, SlotsCatalogo> SlotsDoCatalogo() {
    const TextoScriptUnidade *unidades[UnidadesScript] = {
        &Script1::TextoScript, &Script2::TextoScript, &Script3::TextoScript,
        &Script4::TextoScript, &Script5::TextoScript, &Script6::TextoScript,
        &Script7::TextoScript, &Script8::TextoScript, &Script9::TextoScript};
    std::array<QStringView, SlotsCatalogo> vagas;
    int n = 0;
    // n runs on across units, so with 11 slots each, the first slot of Script2 lands at index 11
    // and the last of Script9 at 98.
    for (const TextoScriptUnidade *unidade : unidades)
        for (std::u16string_view slot : *unidade) vagas[n++] = QStringView(slot.data(), qsizetype(slot.size()));
    return vagas;
}

QStringList MontaStringComandos() {
    const auto vagas = SlotsDoCatalogo();
    // The slots are constants of the program: the lines can refer to them.
    return MontaStringComandosSemCopia(std::span<const QStringView, SlotsCatalogo>(vagas));
}

} // namespace qv
