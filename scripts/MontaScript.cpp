#include "MontaScript.h"

namespace qv {

namespace {

QStringView AparaVisao(QStringView s) {
    qsizetype i = 0, f = s.size();
    while (i < f && s[i].unicode() <= 32)
        ++i;
    while (f > i && s[f - 1].unicode() <= 32)
        --f;
    return s.mid(i, f - i);
}

template <bool Copia>
QString Linha(QStringView linha) {
    if constexpr (Copia) return linha.toString();
    else return QString::fromRawData(linha.data(), linha.size());
}

// The trimmed piece ends in a character above 32, so it never ends in a line
// break: splitting it gives exactly the lines that rebuilding the list from
// its whole text plus the piece would add.
template <bool Copia>
void AcrescentaLinhas(QStringView peca, QStringList &linhas) {
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < peca.size(); ++i) {
        const char16_t c = peca[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        linhas.append(Linha<Copia>(peca.mid(inicio, i - inicio)));
        if (c == u'\r' && i + 1 < peca.size() && peca[i + 1].unicode() == u'\n') ++i;
        inicio = i + 1;
    }
    linhas.append(Linha<Copia>(peca.mid(inicio)));
}

template <bool Copia>
QStringList Monta(std::span<const QStringView, SlotsCatalogo> vagas) {
    QStringList linhas;
    for (QStringView slot : vagas) {
        const QStringView peca = AparaVisao(slot);
        if (!peca.isEmpty()) AcrescentaLinhas<Copia>(peca, linhas);
    }
    return linhas;
}

} // namespace

QStringList MontaStringComandos(std::span<const QStringView, SlotsCatalogo> vagas) { return Monta<true>(vagas); }

QStringList MontaStringComandosSemCopia(std::span<const QStringView, SlotsCatalogo> vagas) {
    return Monta<false>(vagas);
}

} // namespace qv
