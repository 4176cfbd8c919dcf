#include "Texto.h"
#include "Erro.h"
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qv {

namespace {

// The first X in S at or after `de`, exactly as QString::indexOf finds it
// case-sensitively, but eight starting positions at a time, testing the
// first and the last character of X together: the rules ask dozens of these
// per statement, of short patterns in short texts, where Qt's own search
// walks the text one character at a time.
qsizetype Busca(QStringView S, QStringView X, qsizetype de) {
    const qsizetype n = S.size(), m = X.size();
    if (m < 2 || de < 0) return S.indexOf(X, de, Qt::CaseSensitive);
    if (m > n - de) return -1;
    const char16_t *const s = S.utf16();
    const char16_t *const x = X.utf16();
    const char16_t primeiro = x[0], ultimo = x[m - 1];
    auto igual = [&](qsizetype k) {
        for (qsizetype j = 1; j + 1 < m; ++j)
            if (s[k + j] != x[j]) return false;
        return true;
    };
    qsizetype i = de;
#ifdef __SSE2__
    const qsizetype ultimoBloco = n - (m - 1) - 8; // last start of a whole block of 8
    if (ultimoBloco >= de) {
        const __m128i P = _mm_set1_epi16(short(primeiro)), U = _mm_set1_epi16(short(ultimo));
        for (;;) {
            // The final block overlaps the one before; starts already tested
            // are masked off.
            const bool final = i >= ultimoBloco;
            const qsizetype b = final ? ultimoBloco : i;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + b));
            const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + b + m - 1));
            // Two bits per character; keep the low one.
            unsigned mascara =
                unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, P), _mm_cmpeq_epi16(z, U)))) & 0x5555u;
            mascara &= ~0u << (2 * (i - b));
            while (mascara) {
                const qsizetype k = b + std::countr_zero(mascara) / 2;
                if (igual(k)) return k;
                mascara &= mascara - 1;
            }
            if (final) return -1;
            i += 8;
        }
    }
#endif
    for (; i <= n - m; ++i)
        if (s[i] == primeiro && s[i + m - 1] == ultimo && igual(i)) return i;
    return -1;
}

} // namespace

bool Contem(const QString &S, const QString &X) { return Busca(S, X, 0) >= 0; }

bool ContemSemCaixa(const QString &S, const QString &X) {
    return Busca(MaiusculasLocal(S), MaiusculasLocal(X), 0) >= 0;
}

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

namespace {

// One routine for the four replacements: `busca` is the text searched (S or
// its upper-cased copy), `alvo` the text looked for in it; positions found in
// `busca` are positions in S because the case mapping keeps lengths.
QString Troca(const QString &S, const QString &busca, const QString &alvo, const QString &Y,
              bool todas) {
    if (alvo.isEmpty()) return S;
    QString resultado;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype p = Busca(busca, alvo, inicio);
        if (p < 0) break;
        resultado += QStringView(S).mid(inicio, p - inicio);
        resultado += Y;
        inicio = p + alvo.size();
        if (!todas) break;
    }
    if (inicio == 0) return S;
    resultado += QStringView(S).mid(inicio);
    return resultado;
}

} // namespace

QString TrocaPrimeiro(const QString &S, const QString &X, const QString &Y) {
    return Troca(S, S, X, Y, false);
}
QString TrocaTodos(const QString &S, const QString &X, const QString &Y) {
    return Troca(S, S, X, Y, true);
}
QString TrocaPrimeiroSemCaixa(const QString &S, const QString &X, const QString &Y) {
    return Troca(S, MaiusculasLocal(S), MaiusculasLocal(X), Y, false);
}
QString TrocaTodosSemCaixa(const QString &S, const QString &X, const QString &Y) {
    return Troca(S, MaiusculasLocal(S), MaiusculasLocal(X), Y, true);
}

QString MaiusculasAscii(const QString &S) {
    // Branch-free loops the compiler vectorises; a text without a lower-case
    // letter (most statements are written in capitals) is shared, not copied.
    const qsizetype n = S.size();
    const char16_t *const s = reinterpret_cast<const char16_t *>(S.constData());
    char16_t minuscula = 0;
    for (qsizetype i = 0; i < n; ++i)
        minuscula |= char16_t(char16_t(s[i] - u'a') < 26);
    if (!minuscula) return S;
    QString r(n, Qt::Uninitialized);
    char16_t *const d = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0; i < n; ++i)
        d[i] = char16_t(s[i] - (char16_t(s[i] - u'a') < 26 ? 32 : 0));
    return r;
}

QString MaiusculasLocal(const QString &S) {
    // ASCII letters in one branch-free pass; only the characters beyond ASCII
    // are asked of the Unicode tables, one by one.
    const qsizetype n = S.size();
    const char16_t *const s = reinterpret_cast<const char16_t *>(S.constData());
    char16_t mudanca = 0;
    for (qsizetype i = 0; i < n; ++i)
        mudanca |= char16_t((char16_t(s[i] - u'a') < 26) | (s[i] >= 128 ? 2 : 0));
    if (!mudanca) return S;
    QString r(n, Qt::Uninitialized);
    char16_t *const d = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0; i < n; ++i)
        d[i] = char16_t(s[i] - (char16_t(s[i] - u'a') < 26 ? 32 : 0));
    if (mudanca & 2) {
        for (qsizetype i = 0; i < n; ++i)
            if (s[i] >= 128 && !QChar::isSurrogate(s[i])) d[i] = QChar::toUpper(s[i]);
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
