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

// The trimmed piece ends in a character above 32, so it never ends in a line
// break: splitting it gives exactly the lines that rebuilding the list from
// its whole text plus the piece would add.
void AcrescentaLinhas(QStringView peca, QStringList &linhas) {
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < peca.size(); ++i) {
        const char16_t c = peca[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        linhas.append(peca.mid(inicio, i - inicio).toString());
        if (c == u'\r' && i + 1 < peca.size() && peca[i + 1].unicode() == u'\n') ++i;
        inicio = i + 1;
    }
    linhas.append(peca.mid(inicio).toString());
}

} // namespace

QStringList MontaStringComandos(std::span<const QStringView, SlotsCatalogo> vagas) {
    QStringList linhas;
    for (QStringView slot : vagas) {
        const QStringView peca = AparaVisao(slot);
        if (!peca.isEmpty()) AcrescentaLinhas(peca, linhas);
    }
    return linhas;
}

} // namespace qv
