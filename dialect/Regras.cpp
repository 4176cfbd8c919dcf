#include "Regras.h"
#include "common/Erro.h"
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qv::dialeto {

bool ConsultaCatalogo(ConjuntoDados &SQL2, const QString &texto) {
    SQL2.Fecha();
    SQL2.DefineTexto(texto);
    SQL2.Abre();
    return SQL2.TemLinha();
}

namespace {

char ByteOriginal(char16_t u) { return u < 128 ? char(u) : char(0x80); }

char ByteMaiusculo(char16_t u) {
    if (u < 128) return char(u - (char16_t(u - u'a') < 26 ? 32 : 0));
    const char16_t m = QChar::isSurrogate(u) ? u : char16_t(QChar::toUpper(u));
    return m < 128 ? char(m) : char(0x80);
}

} // namespace

void VistaBytes::De(const QString &s) {
    // Sharing the data with `fonte_` means it cannot have changed.
    if (!fonte_.isNull() && s.constData() == fonte_.constData() && s.size() == fonte_.size()) return;
    fonte_ = s;
    const size_t n = size_t(s.size());
    original_.resize(n);
    maiuscula_.resize(n);
    const char16_t *__restrict c = reinterpret_cast<const char16_t *>(s.constData());
    char *__restrict o = original_.data();
    char *__restrict m = maiuscula_.data();
    // Branch-free over the ASCII text, so the compiler can vectorise it; the
    // few other characters are mapped one by one afterwards.
    char16_t foraAscii = 0;
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = c[i];
        foraAscii |= u;
        o[i] = char(u);
        m[i] = char(u - (char16_t(u - u'a') < 26 ? 32 : 0));
    }
    if (foraAscii >= 128) {
        for (size_t i = 0; i < n; ++i) {
            if (c[i] < 128) continue;
            o[i] = ByteOriginal(c[i]);
            m[i] = ByteMaiusculo(c[i]);
        }
    }
}

void VistaBytes::Inicia(qsizetype tamanho) {
    novoOriginal_.clear();
    novaMaiuscula_.clear();
    novoOriginal_.reserve(size_t(tamanho));
    novaMaiuscula_.reserve(size_t(tamanho));
}

void VistaBytes::CopiaTrecho(qsizetype de, qsizetype n) {
    novoOriginal_.append(original_, size_t(de), size_t(n));
    novaMaiuscula_.append(maiuscula_, size_t(de), size_t(n));
}

void VistaBytes::Acrescenta(QStringView texto) {
    const size_t base = novoOriginal_.size(), n = size_t(texto.size());
    novoOriginal_.resize(base + n);
    novaMaiuscula_.resize(base + n);
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = texto[qsizetype(i)].unicode();
        novoOriginal_[base + i] = ByteOriginal(u);
        novaMaiuscula_[base + i] = ByteMaiusculo(u);
    }
}

void VistaBytes::Adota(const QString &resultado) {
    fonte_ = resultado;
    original_.swap(novoOriginal_);
    maiuscula_.swap(novaMaiuscula_);
}

namespace {

// Position of the first x in texto at or after `de`, or -1. Sixteen
// starting positions at a time are tested for the pattern's first and last
// characters together, which a statement seldom holds at the right distance
// by chance, so nearly every pattern that is absent is rejected without a
// single character-by-character comparison.
bool IgualMeio(const char *a, std::string_view x) {
    for (size_t j = 1; j + 1 < x.size(); ++j)
        if (a[j] != x[j]) return false;
    return true;
}

qsizetype Busca(const std::string &texto, std::string_view x, qsizetype de = 0) {
    const qsizetype m = qsizetype(x.size()), n = qsizetype(texto.size());
    if (m == 0 || m > n - de) return -1;
    const char *const s = texto.data();
    if (m == 1) {
        const void *p = memchr(s + de, x[0], size_t(n - de));
        return p ? static_cast<const char *>(p) - s : -1;
    }
    const char primeiro = x[0], ultimo = x[size_t(m - 1)];
    qsizetype i = de;
#ifdef __SSE2__
    const qsizetype ultimoBloco = n - (m - 1) - 16; // last start of a whole block of 16
    if (ultimoBloco >= de) {
        const __m128i P = _mm_set1_epi8(primeiro), U = _mm_set1_epi8(ultimo);
        auto candidatos = [&](qsizetype b) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + b));
            const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + b + m - 1));
            return unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, P), _mm_cmpeq_epi8(z, U))));
        };
        for (;;) {
            // The final block overlaps the one before it: the starts already
            // tested are masked off, so the tail needs no scalar loop.
            const bool final = i >= ultimoBloco;
            const qsizetype b = final ? ultimoBloco : i;
            unsigned mascara = candidatos(b) & (~0u << (i - b));
            while (mascara) {
                const qsizetype k = b + std::countr_zero(mascara);
                if (IgualMeio(s + k, x)) return k;
                mascara &= mascara - 1;
            }
            if (final) return -1;
            i += 16;
        }
    }
#endif
    for (; i <= n - m; ++i)
        if (s[i] == primeiro && s[i + m - 1] == ultimo && IgualMeio(s + i, x)) return i;
    return -1;
}

// The shared replacement (TrocaPrimeiroSemCaixa / TrocaTodosSemCaixa),
// searching the byte view: positions there are positions in S, one byte per
// character, and the view upper-cases as MaiusculasLocal does.
QString Troca(const QString &S, std::string_view X, const QString &Y, bool todas, Traducao &t) {
    VistaBytes &vista = t.vista;
    vista.De(S);
    const std::string &bytes = vista.Maiuscula();
    qsizetype p = Busca(bytes, X);
    if (p < 0) return S;
    QString r;
    r.reserve(S.size() + Y.size());
    vista.Inicia(S.size() + Y.size());
    qsizetype inicio = 0;
    while (p >= 0) {
        r += QStringView(S).mid(inicio, p - inicio);
        vista.CopiaTrecho(inicio, p - inicio);
        r += Y;
        vista.Acrescenta(Y);
        inicio = p + qsizetype(X.size());
        if (!todas) break;
        p = Busca(bytes, X, inicio);
    }
    r += QStringView(S).mid(inicio);
    vista.CopiaTrecho(inicio, S.size() - inicio);
    // The result's views are the spliced ones: the next rule finds them ready.
    vista.Adota(r);
    return r;
}

} // namespace

bool Tem(const QString &s, std::string_view x, Traducao &t) {
    t.vista.De(s);
    return Busca(t.vista.Original(), x) >= 0;
}

bool TemSemCaixa(const QString &s, std::string_view X, Traducao &t) {
    t.vista.De(s);
    return Busca(t.vista.Maiuscula(), X) >= 0;
}

QString TrocaTodosSemCaixaSe(const QString &S, std::string_view X, const QString &Y, Traducao &t) {
    return Troca(S, X, Y, true, t);
}

QString TrocaPrimeiroSemCaixaSe(const QString &S, std::string_view X, const QString &Y, Traducao &t) {
    return Troca(S, X, Y, false, t);
}

QString Ajusta18(const QString &nome) {
    QString n = nome;
    if (n.size() > 18) n = ApagaTodos(n, QStringLiteral("_"));
    if (n.size() > 18) n = n.right(18);
    return n;
}

} // namespace qv::dialeto
