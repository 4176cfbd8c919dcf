// Assembly of the 99 catalogue slots into the script lines.
#include "engine/LeitorScript.h"
#include "scripts/MontaScript.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <map>

namespace {

using Vagas = std::map<int, QString>; // 0-based slot index in catalogue order -> text

// Slots absent from the map keep null views and count as empty. Keys must lie between 0 and 98,
// since they index the array directly.
QStringList Monta(const Vagas &vagas) {
    std::array<QStringView, qv::SlotsCatalogo> visoes;
    for (const auto &[i, texto] : vagas) visoes[i] = texto;
    return qv::MontaStringComandos(visoes);
}

struct CasoMontagem {
    const char *nome;
    Vagas vagas;
    QStringList linhas;
};

// With 11 slots per unit, index 10 is slot 11 of Script1 and index 11 is slot 1 of Script2. In the
// line break case CR LF is one break but LF CR is two, which is why an empty line stands between D
// and E.
TEST(Montagem, TabelaDeCasos) {
    const CasoMontagem casos[] = {
        {"todas as vagas vazias", {}, {}},
        {"vaga so de brancos e quebras e pulada",
         {{0, "DROP TABLE A;"}, {1, " \r\n\t \n\r "}, {2, "DROP TABLE B;"}},
         {"DROP TABLE A;", "DROP TABLE B;"}},
        {"recuo da primeira linha da peca se perde, o das outras fica",
         {{0, "   CREATE TABLE T\r\n   (X INTEGER);"}},
         {"CREATE TABLE T", "   (X INTEGER);"}},
        {"brancos no fim da peca e linhas vazias nas pontas se perdem",
         {{0, "\r\n\r\n  A;  \r\n\r\n"}, {1, "B;"}},
         {"A;", "B;"}},
        {"linha vazia dentro da peca fica", {{0, "A;\r\n\r\nB;"}}, {"A;", "", "B;"}},
        {"CR sozinho e LF sozinho tambem quebram a linha", {{0, "A\rB\nC\r\nD\n\rE"}}, {"A", "B", "C", "D", "", "E"}},
        {"comeco de uma peca nunca se junta ao fim da anterior",
         {{0, "CREATE INDEX I ON T"}, {1, "(A, B);"}},
         {"CREATE INDEX I ON T", "(A, B);"}},
        {"Script1 vaga 11 antes de Script2 vaga 1, vazias em qualquer lugar",
         {{11, "segunda"}, {10, "primeira"}, {40, ""}, {98, "ultima;"}, {3, "   "}},
         {"primeira", "segunda", "ultima;"}},
        {"texto acentuado passa intacto", {{5, "INSERT INTO T VALUES ('Ação');"}}, {"INSERT INTO T VALUES ('Ação');"}},
    };
    for (const CasoMontagem &c : casos) EXPECT_EQ(Monta(c.vagas), c.linhas) << c.nome;
}

TEST(Montagem, ComandoCortadoEntreDuasPecasELidoInteiro) {
    const QStringList linhas = Monta({{0, "DROP TABLE X;\r\nCREATE INDEX I ON T"}, {1, "  (A, B);"}});
    qv::LeitorScript leitor(linhas, 0, false, {});
    qv::ComandoScript c;
    ASSERT_EQ(leitor.Le(1, c), qv::LeitorScript::Resultado::Comando);
    EXPECT_EQ(c.Texto, "CREATE INDEX I ON T (A, B);");
    EXPECT_EQ(c.UltimaLinha, 2);
}

// The catalogue's definition: the list is rebuilt from its whole text plus
// each trimmed piece. Kept here, quadratic as it is, as the reference the
// linear assembly must match.
QStringList MontaReconstruindo(const std::array<QString, qv::SlotsCatalogo> &vagas) {
    QStringList lista;
    for (const QString &vaga : vagas) {
        // Trims by code unit, so control characters such as \x01 go as well as spaces and line
        // breaks.
        qsizetype i = 0, f = vaga.size();
        while (i < f && vaga[i].unicode() <= 32) ++i;
        while (f > i && vaga[f - 1].unicode() <= 32) --f;
        if (i == f) continue;
        QString texto;
        // Closing each earlier line with a break makes the new piece start on a line of its own.
        for (const QString &l : lista) texto += l + QStringLiteral("\r\n");
        texto += vaga.mid(i, f - i);
        // CR LF has to be replaced first. Turning lone CRs into LF before that would make two
        // breaks out of each CR LF.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\r'), QChar(u'\n'));
        lista = texto.split(QChar(u'\n'));
        if (texto.endsWith(QChar(u'\n'))) lista.removeLast();
    }
    return lista;
}

TEST(Montagem, IgualAReconstruirALista) {
    const QString pedacos[] = {"A", "b c", " ", "\t", "\r", "\n", "\r\n", ";", "'x'", "ç", "\x01"};
    // A fixed seed repeats the same rounds on each run, so the round number in a failure is enough
    // to reproduce it.
    QRandomGenerator gerador(20240517);
    for (int rodada = 0; rodada < 300; ++rodada) {
        std::array<QString, qv::SlotsCatalogo> vagas;
        std::array<QStringView, qv::SlotsCatalogo> visoes;
        for (int i = 0; i < qv::SlotsCatalogo; ++i) {
            // About one slot in three receives 0 to 11 fragments and the others stay empty, so
            // skipped slots fall between filled ones.
            if (gerador.bounded(3) == 0) {
                for (int n = gerador.bounded(12); n > 0; --n) vagas[i] += pedacos[gerador.bounded(11)];
            }
            // The view is taken after the last append, because growing the string can move its
            // buffer.
            visoes[i] = vagas[i];
        }
        ASSERT_EQ(qv::MontaStringComandos(visoes), MontaReconstruindo(vagas)) << "round " << rodada;
    }
}

} // namespace
