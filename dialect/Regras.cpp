#include "Regras.h"
#include "common/Erro.h"
#include <cstring>

namespace qv::dialeto {

bool ConsultaCatalogo(ConjuntoDados &SQL2, const QString &texto) {
    SQL2.Fecha();
    SQL2.DefineTexto(texto);
    SQL2.Abre();
    return SQL2.TemLinha();
}

QString Literal(const QString &nome) {
    return TrocaTodos(nome, QStringLiteral("'"), QStringLiteral("''"));
}

const std::string &VistaBytes::De(const QString &s) {
    // Sharing the data with `fonte_` means it cannot have changed.
    if (!fonte_.isNull() && s.constData() == fonte_.constData() && s.size() == fonte_.size()) return bytes_;
    fonte_ = s;
    const size_t n = size_t(s.size());
    bytes_.resize(n);
    const char16_t *__restrict c = reinterpret_cast<const char16_t *>(s.constData());
    char *__restrict b = bytes_.data();
    // Branch-free over the ASCII text, so the compiler can vectorise it; the
    // few other characters are mapped one by one afterwards.
    char16_t foraAscii = 0;
    if (maiuscula_) {
        for (size_t i = 0; i < n; ++i) {
            const char16_t u = c[i];
            foraAscii |= u;
            b[i] = char(u - (char16_t(u - u'a') < 26 ? 32 : 0));
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            foraAscii |= c[i];
            b[i] = char(c[i]);
        }
    }
    if (foraAscii >= 128) {
        for (size_t i = 0; i < n; ++i) {
            if (c[i] < 128) continue;
            const char16_t u = maiuscula_ && !QChar::isSurrogate(c[i]) ? QChar::toUpper(c[i]) : c[i];
            b[i] = u < 128 ? char(u) : char(0x80);
        }
    }
    std::memset(pares_, 0, sizeof pares_);
    for (size_t i = 0; i + 1 < n; ++i) {
        const unsigned par = Par(b[i], b[i + 1]);
        pares_[par / 64] |= quint64(1) << (par % 64);
    }
    return bytes_;
}

namespace {

// Position of the first x in texto at or after `de`, or -1. The first
// character is found by memchr; a pattern that begins with a blank (most
// type words do) is anchored on its second character instead, which is far
// rarer in a statement than a blank.
qsizetype Busca(const std::string &texto, std::string_view x, qsizetype de = 0) {
    const qsizetype m = qsizetype(x.size()), n = qsizetype(texto.size());
    if (m == 0 || m > n - de) return -1;
    const qsizetype ancora = (m > 1 && x[0] == ' ') ? 1 : 0;
    const char *const base = texto.data();
    const char *p = base + de + ancora;
    const char *const ultimo = base + (n - m) + ancora;
    while (p <= ultimo) {
        p = static_cast<const char *>(memchr(p, x[size_t(ancora)], size_t(ultimo - p) + 1));
        if (!p) return -1;
        const char *inicio = p - ancora;
        qsizetype j = 0;
        while (j < m && inicio[j] == x[size_t(j)]) ++j;
        if (j == m) return inicio - base;
        ++p;
    }
    return -1;
}

// The shared replacement (TrocaPrimeiroSemCaixa / TrocaTodosSemCaixa),
// searching the byte view: positions there are positions in S, one byte per
// character, and the view upper-cases as MaiusculasLocal does.
QString Troca(const QString &S, std::string_view X, const QString &Y, bool todas, Traducao &t) {
    const std::string &bytes = t.maiuscula.De(S);
    if (!t.maiuscula.PodeConter(X)) return S;
    qsizetype p = Busca(bytes, X);
    if (p < 0) return S;
    QString r;
    r.reserve(S.size() + Y.size());
    qsizetype inicio = 0;
    while (p >= 0) {
        r += QStringView(S).mid(inicio, p - inicio);
        r += Y;
        inicio = p + qsizetype(X.size());
        if (!todas) break;
        p = Busca(bytes, X, inicio);
    }
    r += QStringView(S).mid(inicio);
    return r;
}

} // namespace

bool Tem(const QString &s, std::string_view x, Traducao &t) {
    const std::string &bytes = t.original.De(s);
    return t.original.PodeConter(x) && Busca(bytes, x) >= 0;
}

bool TemSemCaixa(const QString &s, std::string_view X, Traducao &t) {
    const std::string &bytes = t.maiuscula.De(s);
    return t.maiuscula.PodeConter(X) && Busca(bytes, X) >= 0;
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

int InteiroDecimal(const QString &texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == QLatin1Char(' ')) ++i;
    const QStringView numero = QStringView(texto).mid(i);
    bool ok = false;
    int valor = 0;
    // toInt would also take trailing blanks and other bases; only decimal
    // digits with an optional sign are a precision.
    qsizetype k = 0;
    if (k < numero.size() && (numero[k] == QLatin1Char('+') || numero[k] == QLatin1Char('-'))) ++k;
    bool digitos = k < numero.size();
    for (qsizetype d = k; d < numero.size(); ++d)
        if (numero[d] < QLatin1Char('0') || numero[d] > QLatin1Char('9')) digitos = false;
    if (digitos) valor = numero.toInt(&ok, 10);
    if (!ok) throw Erro(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return valor;
}

} // namespace qv::dialeto
