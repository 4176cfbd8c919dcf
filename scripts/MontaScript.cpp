#include "MontaScript.h"
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qv {

namespace {

QStringView AparaVisao(QStringView s) {
    qsizetype i = 0, f = s.size();
    while (i < f && s[i].unicode() <= 32) ++i;
    while (f > i && s[f - 1].unicode() <= 32) --f;
    return s.mid(i, f - i);
}

template <bool Copia> QString Linha(QStringView linha) {
    if constexpr (Copia) return linha.toString();
    else return QString::fromRawData(linha.data(), linha.size());
}

// Index of the first CR or LF in s at or after i, or n. Eight characters
// at a time: a script is long lines of text with a break now and then.
qsizetype ProximaQuebra(const char16_t *s, qsizetype i, qsizetype n) {
#ifdef __SSE2__
    const __m128i CR = _mm_set1_epi16(short(u'\r')), LF = _mm_set1_epi16(short(u'\n'));
    for (; i + 8 <= n; i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const unsigned m = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(c, CR), _mm_cmpeq_epi16(c, LF))));
        if (m) return i + std::countr_zero(m) / 2;
    }
#endif
    for (; i < n; ++i)
        if (s[i] == u'\r' || s[i] == u'\n') return i;
    return n;
}

// The trimmed piece ends in a character above 32, so it never ends in a line
// break: splitting it gives exactly the lines that rebuilding the list from
// its whole text plus the piece would add.
template <bool Copia> void AcrescentaLinhas(QStringView peca, QStringList &linhas) {
    const char16_t *s = peca.utf16();
    const qsizetype n = peca.size();
    qsizetype inicio = 0;
    for (qsizetype i = ProximaQuebra(s, 0, n); i < n; i = ProximaQuebra(s, inicio, n)) {
        linhas.append(Linha<Copia>(peca.mid(inicio, i - inicio)));
        if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') ++i;
        inicio = i + 1;
    }
    linhas.append(Linha<Copia>(peca.mid(inicio)));
}

template <bool Copia> QStringList Monta(std::span<const QStringView, SlotsCatalogo> vagas) {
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
