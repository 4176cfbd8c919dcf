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
    const char16_t *c = reinterpret_cast<const char16_t *>(s.constData());
    char *b = bytes_.data();
    // Branch-free over the ASCII text, so the compiler can vectorise it; the
    // few other characters are mapped one by one afterwards.
    char16_t foraAscii = 0;
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = c[i];
        foraAscii |= u & 0xFF80;
        const char16_t minuscula = maiuscula_ && char16_t(u - u'a') < 26 ? 32 : 0;
        b[i] = char(u - minuscula);
    }
    if (foraAscii) {
        for (size_t i = 0; i < n; ++i) {
            if (c[i] < 128) continue;
            const char16_t u = maiuscula_ && !QChar::isSurrogate(c[i]) ? QChar::toUpper(c[i]) : c[i];
            b[i] = u < 128 ? char(u) : char(0x80);
        }
    }
    return bytes_;
}

namespace {

// First character by memchr, the rest compared in place: the statements are
// short and the patterns a few characters, where this beats a general search.
bool Busca(const std::string &texto, std::string_view x) {
    const size_t m = x.size();
    if (m == 0 || m > texto.size()) return false;
    const char *p = texto.data();
    const char *const ultimo = texto.data() + (texto.size() - m);
    while (p <= ultimo) {
        p = static_cast<const char *>(memchr(p, x[0], size_t(ultimo - p) + 1));
        if (!p) return false;
        size_t j = 1;
        while (j < m && p[j] == x[j]) ++j;
        if (j == m) return true;
        ++p;
    }
    return false;
}

} // namespace

bool Tem(const QString &s, std::string_view x, Traducao &t) { return Busca(t.original.De(s), x); }
bool TemSemCaixa(const QString &s, std::string_view X, Traducao &t) { return Busca(t.maiuscula.De(s), X); }

QString TrocaTodosSemCaixaSe(const QString &S, std::string_view X, const QString &Y, Traducao &t) {
    if (!TemSemCaixa(S, X, t)) return S;
    return TrocaTodosSemCaixa(S, Latin1(X), Y);
}

QString TrocaPrimeiroSemCaixaSe(const QString &S, std::string_view X, const QString &Y, Traducao &t) {
    if (!TemSemCaixa(S, X, t)) return S;
    return TrocaPrimeiroSemCaixa(S, Latin1(X), Y);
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
