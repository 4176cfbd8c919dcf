#include "Catalogo.h"

namespace qv {

std::array<QStringView, SlotsCatalogo> SlotsDoCatalogo() {
    const TextoScriptUnidade *unidades[UnidadesScript] = {
        &Script1::TextoScript, &Script2::TextoScript, &Script3::TextoScript,
        &Script4::TextoScript, &Script5::TextoScript, &Script6::TextoScript,
        &Script7::TextoScript, &Script8::TextoScript, &Script9::TextoScript};
    std::array<QStringView, SlotsCatalogo> slots;
    int n = 0;
    for (const TextoScriptUnidade *unidade : unidades)
        for (std::u16string_view slot : *unidade) slots[n++] = QStringView(slot.data(), qsizetype(slot.size()));
    return slots;
}

QStringList MontaStringComandos() {
    const auto slots = SlotsDoCatalogo();
    return MontaStringComandos(std::span<const QStringView, SlotsCatalogo>(slots));
}

} // namespace qv
