#include "Texto.h"
#include "Erro.h"
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qv {

namespace {

// A character as MaiusculasLocal writes it.
char16_t Maiuscula(char16_t c) {
    if (c < 128) return char16_t(c - (char16_t(c - u'a') < 26 ? 32 : 0));
    return QChar::isSurrogate(c) ? c : char16_t(QChar::toUpper(c));
}

// Both searches below find the first start k >= de of an m-character
// pattern by testing sixteen starts at a time for its first and its last
// character, on the text packed to one byte per character, so that a
// pattern that is absent (nearly every one the rules ask of a statement) is
// mostly rejected by the filters alone. The filters may let through starts
// that do not match (packing merges characters), never the other way round:
// `igual` settles every start that passes.
//
// `primeiros(p)` and `ultimos(p)` give one byte of all ones for each of the
// sixteen characters from p that may be the pattern's first or last one.
template <class Filtro, class FiltroUltimo, class Igual>
qsizetype Varre(const char16_t *s, qsizetype n, qsizetype m, qsizetype de, Filtro primeiros, FiltroUltimo ultimos,
                Igual igual) {
    qsizetype i = de;
#ifdef __SSE2__
    const qsizetype ultimoBloco = n - (m - 1) - 16; // last start of a whole block of 16
    if (ultimoBloco >= de) {
        for (;;) {
            // The final block overlaps the one before it: the starts already
            // tested are masked off, so the tail needs no scalar loop.
            const bool final = i >= ultimoBloco;
            const qsizetype b = final ? ultimoBloco : i;
            unsigned mascara = unsigned(_mm_movemask_epi8(_mm_and_si128(primeiros(s + b), ultimos(s + b + m - 1))));
            mascara &= ~0u << (i - b);
            while (mascara) {
                const qsizetype k = b + std::countr_zero(mascara);
                if (igual(k)) return k;
                mascara &= mascara - 1;
            }
            if (final) return -1;
            i += 16;
        }
    }
#else
    (void)primeiros;
    (void)ultimos;
#endif
    for (; i <= n - m; ++i)
        if (igual(i)) return i;
    return -1;
}

#ifdef __SSE2__
// Sixteen characters as sixteen bytes, with the saturation of
// _mm_packus_epi16, which reads its input as signed: up to 255 a character
// is its own byte, above that 255, from 0x8000 on 0.
__m128i Empacota(const char16_t *p) {
    return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8)));
}
char Empacotado(char16_t c) { return char(c >= 0x8000 ? 0 : c > 255 ? 255 : c); }

// Case-sensitive: a character can be c only if it packs to c's byte.
auto FiltroExato(char16_t c) {
    const __m128i alvo = _mm_set1_epi8(Empacotado(c));
    return [alvo](const char16_t *p) { return _mm_cmpeq_epi8(Empacota(p), alvo); };
}

// Ignoring case: a character can upper-case to c when it is c's ASCII letter
// in either case (bit 0x20 set on both sides), or c itself; and any
// character beyond ASCII, whose upper case only the tables know, is let
// through (it packs to 0 or to 128 and above: at most 0 as a signed byte).
auto FiltroSemCaixa(char16_t c) {
    const bool letra = c >= u'A' && c <= u'Z';
    const bool ascii = c > 0 && c < 128;
    const __m128i dobra = _mm_set1_epi8(letra ? 0x20 : 0);
    // A pattern character beyond ASCII is met only by characters beyond
    // ASCII, which pass anyway: 0x80 adds nothing to them.
    const __m128i alvo = _mm_set1_epi8(char(ascii ? (c | (letra ? 0x20 : 0)) : 0x80));
    const __m128i um = _mm_set1_epi8(1);
    return [dobra, alvo, um](const char16_t *p) {
        const __m128i b = Empacota(p);
        return _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(b, dobra), alvo), _mm_cmpgt_epi8(um, b));
    };
}
#else
auto FiltroExato(char16_t) {
    return [](const char16_t *) { return 0; };
}
auto FiltroSemCaixa(char16_t) {
    return [](const char16_t *) { return 0; };
}
#endif

// The first X in S at or after `de`, exactly as QString::indexOf finds it
// case-sensitively.
qsizetype Busca(QStringView S, QStringView X, qsizetype de) {
    const qsizetype n = S.size(), m = X.size();
    if (m < 2 || de < 0) return S.indexOf(X, de, Qt::CaseSensitive);
    if (m > n - de) return -1;
    const char16_t *const s = S.utf16();
    const char16_t *const x = X.utf16();
    auto igual = [&](qsizetype k) {
        for (qsizetype j = 0; j < m; ++j)
            if (s[k + j] != x[j]) return false;
        return true;
    };
    return Varre(s, n, m, de, FiltroExato(x[0]), FiltroExato(x[m - 1]), igual);
}

// The first X in S at or after `de` with both upper-cased as MaiusculasLocal
// does it, neither of them copied: the same answer as Busca over the two
// upper-cased copies.
qsizetype BuscaSemCaixa(QStringView S, QStringView X, qsizetype de) {
    const qsizetype n = S.size(), m = X.size();
    if (m == 0) return de <= n ? de : -1;
    if (m > n - de) return -1;
    const char16_t *const s = S.utf16();
    const char16_t *const x = X.utf16();
    auto igual = [&](qsizetype k) {
        for (qsizetype j = 0; j < m; ++j)
            if (Maiuscula(s[k + j]) != Maiuscula(x[j])) return false;
        return true;
    };
    return Varre(s, n, m, de, FiltroSemCaixa(Maiuscula(x[0])), FiltroSemCaixa(Maiuscula(x[m - 1])), igual);
}

// One routine for the four replacements. Inserted text is never searched:
// the search goes on in S after the occurrence replaced.
QString Troca(const QString &S, const QString &X, const QString &Y, bool todas, bool semCaixa) {
    if (X.isEmpty()) return S;
    QString resultado;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype p = semCaixa ? BuscaSemCaixa(S, X, inicio) : Busca(S, X, inicio);
        if (p < 0) break;
        resultado += QStringView(S).mid(inicio, p - inicio);
        resultado += Y;
        inicio = p + X.size();
        if (!todas) break;
    }
    if (inicio == 0) return S;
    resultado += QStringView(S).mid(inicio);
    return resultado;
}

} // namespace

bool Contem(const QString &S, const QString &X) { return Busca(S, X, 0) >= 0; }

bool ContemSemCaixa(const QString &S, const QString &X) { return BuscaSemCaixa(S, X, 0) >= 0; }

int Posicao(const QString &X, const QString &S) {
    if (X.isEmpty()) return 0;
    return int(Busca(S, X, 0) + 1);
}

QString Copia(const QString &S, int i, int n) {
    if (n < 0) return {};
    if (i < 1) i = 1;
    if (i > S.size()) return {};
    return S.mid(i - 1, n);
}

QString TrocaPrimeiro(const QString &S, const QString &X, const QString &Y) { return Troca(S, X, Y, false, false); }
QString TrocaTodos(const QString &S, const QString &X, const QString &Y) { return Troca(S, X, Y, true, false); }
QString TrocaPrimeiroSemCaixa(const QString &S, const QString &X, const QString &Y) {
    return Troca(S, X, Y, false, true);
}
QString TrocaTodosSemCaixa(const QString &S, const QString &X, const QString &Y) { return Troca(S, X, Y, true, true); }

QString MaiusculasAscii(const QString &S) {
    // A first pass finds whether any letter changes: a text without a
    // lower-case letter (most statements are written in capitals) is shared,
    // not copied.
    const qsizetype n = S.size();
    const char16_t *const s = reinterpret_cast<const char16_t *>(S.constData());
    char16_t minuscula = 0;
    for (qsizetype i = 0; i < n; ++i) minuscula |= char16_t(char16_t(s[i] - u'a') < 26);
    if (!minuscula) return S;
    QString r(n, Qt::Uninitialized);
    char16_t *const d = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0; i < n; ++i) d[i] = char16_t(s[i] - (char16_t(s[i] - u'a') < 26 ? 32 : 0));
    return r;
}

QString MaiusculasLocal(const QString &S) {
    // ASCII letters by arithmetic; only the characters beyond ASCII are asked
    // of the Unicode tables, and a text with nothing to change is shared.
    const qsizetype n = S.size();
    const char16_t *const s = reinterpret_cast<const char16_t *>(S.constData());
    char16_t mudanca = 0;
    for (qsizetype i = 0; i < n; ++i) mudanca |= char16_t((char16_t(s[i] - u'a') < 26) | (s[i] >= 128 ? 2 : 0));
    if (!mudanca) return S;
    QString r(n, Qt::Uninitialized);
    char16_t *const d = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0; i < n; ++i) d[i] = char16_t(s[i] - (char16_t(s[i] - u'a') < 26 ? 32 : 0));
    if (mudanca & 2) {
        for (qsizetype i = 0; i < n; ++i)
            if (s[i] >= 128) d[i] = Maiuscula(s[i]);
    }
    return r;
}

QString Apara(const QString &S) {
    qsizetype i = 0, f = S.size();
    while (i < f && S[i].unicode() <= 32) ++i;
    while (f > i && S[f - 1].unicode() <= 32) --f;
    if (i == 0 && f == S.size()) return S;
    return S.mid(i, f - i);
}

QString Cabeca(const QString &S) { return Copia(S, 1, Posicao(QStringLiteral(" "), S)); }

QString AspasDobradas(const QString &S) { return TrocaTodos(S, QStringLiteral("'"), QStringLiteral("''")); }

QString LiteralSql(const QString &S) { return QLatin1Char('\'') + AspasDobradas(S) + QLatin1Char('\''); }

int InteiroDecimal(const QString &texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == QLatin1Char(' ')) ++i;
    const QStringView numero = QStringView(texto).mid(i);
    bool ok = false;
    int valor = 0;
    // toInt alone would also take trailing blanks and other bases.
    qsizetype k = 0;
    if (k < numero.size() && (numero[k] == QLatin1Char('+') || numero[k] == QLatin1Char('-'))) ++k;
    bool digitos = k < numero.size();
    for (qsizetype d = k; d < numero.size(); ++d)
        if (numero[d] < QLatin1Char('0') || numero[d] > QLatin1Char('9')) digitos = false;
    if (digitos) valor = numero.toInt(&ok, 10);
    if (!ok) throw Erro(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return valor;
}

QStringList LinhasDoTexto(QStringView texto) {
    QStringList linhas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        linhas.append(texto.mid(inicio, i - inicio).toString());
        if (c == u'\r' && i + 1 < texto.size() && texto[i + 1].unicode() == u'\n') ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size()) linhas.append(texto.mid(inicio).toString());
    return linhas;
}

QString ComZeros(int n, int largura) {
    const QString digitos = QString::number(n < 0 ? -qint64(n) : qint64(n)).rightJustified(largura, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digitos : digitos;
}

} // namespace qv
