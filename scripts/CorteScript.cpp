#include "CorteScript.h"

#include "common/Erro.h"
#include "common/Texto.h"

#include <algorithm>

namespace qv::corte {

namespace {

bool Branco(QChar c) { return c.unicode() <= 32; }

bool LinhaEmBranco(const QString &linha) { return std::all_of(linha.begin(), linha.end(), Branco); }

QString AparaInicio(const QString &s) {
    qsizetype i = 0;
    while (i < s.size() && Branco(s[i])) ++i;
    return s.mid(i);
}

QString AparaFim(const QString &s) {
    qsizetype f = s.size();
    while (f > 0 && Branco(s[f - 1])) --f;
    return s.left(f);
}

// The reader's statement assembly, line by line: true when `linha` ends the
// statement accumulated in `acumulado`.
bool TerminaComando(QString &acumulado, const QString &linha) {
    acumulado = Apara(acumulado + QLatin1Char(' ') + linha);
    acumulado = TrocaPrimeiro(acumulado, QStringLiteral("';'"), QStringLiteral("'#'"));
    const bool fim = Contem(acumulado, QStringLiteral(";"));
    acumulado = TrocaPrimeiro(acumulado, QStringLiteral("'#'"), QStringLiteral("';'"));
    return fim;
}

// Every place where the script may be cut, in text order.
QList<Corte> LugaresDeCorte(const QStringList &linhas, const QList<qsizetype> &inicioLinha) {
    QList<Corte> lugares;
    QString acumulado;
    bool simples = false, duplas = false, cerquilha = false;
    for (int k = 0; k < linhas.size(); ++k) {
        const QString &linha = linhas[k];
        bool s = simples, d = duplas, h = cerquilha, pontoVirgula = false;
        for (qsizetype c = 0; c < linha.size(); ++c) {
            const QChar ch = linha[c];
            if (ch == u' ' && !s && !d && !h && !pontoVirgula && c > 0 && c + 1 < linha.size() &&
                !Branco(linha[c - 1]) && !Branco(linha[c + 1])) {
                const qsizetype fim = inicioLinha[k] + c;
                lugares.append({fim, fim + 1, k, int(c)});
            }
            if (ch == u'\'' && !d) s = !s;
            else if (ch == u'"' && !s) d = !d;
            else if (ch == u';') pontoVirgula = true;
            else if (ch == u'#') h = true;
        }
        const bool fim = TerminaComando(acumulado, linha);
        if (fim) {
            acumulado.clear();
            simples = duplas = cerquilha = false;
        } else {
            simples = s;
            duplas = d;
            cerquilha = h;
        }
        if (k + 1 < linhas.size() && !LinhaEmBranco(linha) && !LinhaEmBranco(linhas[k + 1]) &&
            (fim || !Branco(linhas[k + 1][0])))
            lugares.append({inicioLinha[k] + linha.size(), inicioLinha[k + 1], k, -1});
    }
    return lugares;
}

int LinhaDoDeslocamento(const QList<qsizetype> &inicioLinha, qsizetype deslocamento) {
    const auto p = std::upper_bound(inicioLinha.begin(), inicioLinha.end(), deslocamento);
    return int(p - inicioLinha.begin()) - 1;
}

// Worked out from the source lines and the cuts alone, without the assembly:
// a cut between lines loses the blanks around it, a cut on a blank splits
// the line, and the script's own leading and trailing blanks are lost.
QStringList Esperadas(const QStringList &linhas, const QList<Corte> &cortes) {
    QStringList r;
    int c = 0;
    bool aparaProxima = false;
    for (int k = 0; k < linhas.size(); ++k) {
        qsizetype inicio = 0;
        for (; c < cortes.size() && cortes[c].linha == k && cortes[c].coluna >= 0; ++c) {
            r.append(linhas[k].mid(inicio, cortes[c].coluna - inicio));
            if (aparaProxima) r.last() = AparaInicio(r.last());
            aparaProxima = false;
            inicio = cortes[c].coluna + 1;
        }
        r.append(linhas[k].mid(inicio));
        if (aparaProxima) r.last() = AparaInicio(r.last());
        aparaProxima = false;
        if (c < cortes.size() && cortes[c].linha == k && cortes[c].coluna < 0) {
            r.last() = AparaFim(r.last());
            aparaProxima = true;
            ++c;
        }
    }
    while (!r.isEmpty() && LinhaEmBranco(r.first())) r.removeFirst();
    while (!r.isEmpty() && LinhaEmBranco(r.last())) r.removeLast();
    if (!r.isEmpty()) {
        r.first() = AparaInicio(r.first());
        r.last() = AparaFim(r.last());
    }
    return r;
}

QString Octal(char16_t c) { return QStringLiteral("\\%1").arg(uint(c), 3, 8, QLatin1Char('0')); }

QString Hexa(uint c, int digitos) { return QStringLiteral("%1").arg(c, digitos, 16, QLatin1Char('0')).toUpper(); }

// A slot as a run of concatenated UTF-16 literals, one per script line and
// never longer than a thousand characters, so no compiler's literal limit is
// reached. The source was valid UTF-8, so it holds no lone surrogate.
QString Literais(const QString &slot) {
    QStringList partes;
    QString atual;
    int tamanho = 0;
    auto fecha = [&] {
        partes.append(QStringLiteral("    u\"") + atual + QLatin1Char('"'));
        atual.clear();
        tamanho = 0;
    };
    for (qsizetype i = 0; i < slot.size(); ++i) {
        const char16_t c = slot[i].unicode();
        bool quebra = false;
        if (c == u'\\') atual += QStringLiteral("\\\\");
        else if (c == u'"') atual += QStringLiteral("\\\"");
        else if (c == u'?') atual += QStringLiteral("\\?"); // no "??x" trigraph for compilers that still read them
        else if (c == u'\r') atual += QStringLiteral("\\r");
        else if (c == u'\n') atual += QStringLiteral("\\n"), quebra = true;
        else if (c >= 0x20 && c <= 0x7E) atual += QChar(c);
        else if (c < 0xA0) atual += Octal(c);
        else if (QChar::isHighSurrogate(c) && i + 1 < slot.size() && slot[i + 1].isLowSurrogate()) {
            atual += QStringLiteral("\\U") + Hexa(QChar::surrogateToUcs4(c, slot[i + 1].unicode()), 8);
            ++i;
        } else atual += QStringLiteral("\\u") + Hexa(c, 4);
        if (quebra || ++tamanho >= 1000) fecha();
    }
    if (!atual.isEmpty() || partes.isEmpty()) fecha();
    return partes.join(QLatin1Char('\n')) + QStringLiteral("sv");
}

int ValorHexa(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

ScriptCortado CortaScript(const QStringList &linhas, qsizetype limite) {
    if (limite < 1) throw Erro(QStringLiteral("The piece size limit must be at least 1"));
    QList<qsizetype> inicioLinha;
    qsizetype total = 0;
    for (const QString &linha : linhas) {
        inicioLinha.append(total);
        total += linha.size() + 2;
    }
    total = std::max<qsizetype>(0, total - 2);
    const QString texto = linhas.join(QStringLiteral("\r\n"));

    const QList<Corte> lugares = LugaresDeCorte(linhas, inicioLinha);
    ScriptCortado r;
    qsizetype inicio = 0;
    qsizetype j = 0;
    while (total - inicio > limite) {
        while (j < lugares.size() && lugares[j].fimPeca <= inicio) ++j;
        qsizetype melhor = -1;
        while (j < lugares.size() && lugares[j].fimPeca - inicio <= limite) melhor = j++;
        if (melhor < 0)
            throw Erro(QStringLiteral("No place to cut the script within %1 characters from line %2")
                           .arg(limite)
                           .arg(LinhaDoDeslocamento(inicioLinha, inicio) + 1));
        const Corte &corte = lugares[melhor];
        r.Pecas.append(texto.mid(inicio, corte.fimPeca - inicio));
        r.Cortes.append(corte);
        inicio = corte.inicioProxima;
        j = melhor + 1;
    }
    if (!LinhaEmBranco(texto.mid(inicio))) r.Pecas.append(texto.mid(inicio));
    r.LinhasEsperadas = Esperadas(linhas, r.Cortes);
    return r;
}

QString EmiteUnidade(int numero, std::span<const QString, SlotsPorUnidade> vagas, const QString &origem,
                     std::optional<int> idioma) {
    QString s;
    s += QStringLiteral("// Generated by qv_cortador from %1: do not edit.\n").arg(origem);
    s += QStringLiteral("#include \"scripts/Catalogo.h\"\n\nusing namespace std::string_view_literals;\n\n");
    s += QStringLiteral("namespace qv::Script%1 {\n\nconst TextoScriptUnidade TextoScript = {\n").arg(numero);
    for (int i = 0; i < SlotsPorUnidade; ++i) {
        s += QStringLiteral("    // slot %1: %2 characters\n").arg(i + 1).arg(vagas[i].size());
        s += Literais(vagas[i]) + QStringLiteral(",\n");
    }
    s += QStringLiteral("};\n\n} // namespace qv::Script%1\n").arg(numero);
    if (idioma) s += QStringLiteral("\nnamespace qv {\nconst int Idioma = %1;\n} // namespace qv\n").arg(*idioma);
    return s;
}

std::array<QString, SlotsPorUnidade> LeUnidade(const QString &codigo) {
    const QString marca = QStringLiteral("TextoScript = {");
    qsizetype i = codigo.indexOf(marca);
    if (i < 0) throw Erro(QStringLiteral("Not a script unit: no TextoScript"));
    i += marca.size();
    auto falha = [&](const QString &o_que) {
        return Erro(QStringLiteral("Script unit unreadable at offset %1: %2").arg(i).arg(o_que));
    };
    QStringList vagas;
    QString atual;
    bool temLiteral = false;
    for (;;) {
        if (i >= codigo.size()) throw falha(QStringLiteral("the slot list does not end"));
        const QChar c = codigo[i];
        if (c.isSpace()) {
            ++i;
        } else if (codigo.mid(i, 2) == QStringLiteral("//")) {
            while (i < codigo.size() && codigo[i] != u'\n') ++i;
        } else if (c == u'}') {
            if (temLiteral) vagas.append(atual);
            break;
        } else if (c == u',') {
            if (!temLiteral) throw falha(QStringLiteral("empty slot"));
            vagas.append(atual);
            atual.clear();
            temLiteral = false;
            ++i;
        } else if (codigo.mid(i, 2) == QStringLiteral("u\"")) {
            i += 2;
            temLiteral = true;
            for (;;) {
                if (i >= codigo.size()) throw falha(QStringLiteral("unterminated literal"));
                const QChar l = codigo[i++];
                if (l == u'"') break;
                if (l != u'\\') {
                    atual += l;
                    continue;
                }
                if (i >= codigo.size()) throw falha(QStringLiteral("unterminated escape"));
                const QChar e = codigo[i++];
                if (e == u'\\' || e == u'"' || e == u'?') atual += e;
                else if (e == u'r') atual += u'\r';
                else if (e == u'n') atual += u'\n';
                else if (e >= u'0' && e <= u'7') {
                    uint v = e.unicode() - u'0';
                    for (int n = 1; n < 3 && i < codigo.size() && codigo[i] >= u'0' && codigo[i] <= u'7'; ++n)
                        v = v * 8 + (codigo[i++].unicode() - u'0');
                    atual += QChar(char16_t(v));
                } else if (e == u'u' || e == u'U') {
                    const int digitos = e == u'u' ? 4 : 8;
                    uint v = 0;
                    for (int n = 0; n < digitos; ++n) {
                        if (i >= codigo.size() || ValorHexa(codigo[i]) < 0) throw falha(QStringLiteral("bad escape"));
                        v = v * 16 + uint(ValorHexa(codigo[i++]));
                    }
                    if (e == u'U') {
                        const char32_t ponto = v;
                        atual += QString::fromUcs4(&ponto, 1);
                    } else atual += QChar(char16_t(v));
                } else throw falha(QStringLiteral("unknown escape"));
            }
            if (codigo.mid(i, 2) == QStringLiteral("sv")) i += 2;
        } else {
            throw falha(QStringLiteral("unexpected text"));
        }
    }
    if (vagas.size() != SlotsPorUnidade)
        throw Erro(QStringLiteral("The script unit holds %1 slots, not %2").arg(vagas.size()).arg(SlotsPorUnidade));
    std::array<QString, SlotsPorUnidade> r;
    std::copy(vagas.begin(), vagas.end(), r.begin());
    return r;
}

} // namespace qv::corte
