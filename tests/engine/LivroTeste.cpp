// The runner and the ledger on the scripted fake: when the kept insert is
// prepared and released, what is sealed, and which recording failures the
// run counts.
#include "ExecucaoDeTeste.h"
#include "common/Motor.h"
#include "tests/support/BancoRoteirizado.h"
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::teste;
using Tipo = BancoRoteirizado::Tipo;

namespace {

QVariant Parametro(const BancoRoteirizado::Evento &ev, const QString &nome) {
    for (const auto &[n, v] : ev.parametros)
        if (n == nome) return v;
    return {};
}

bool EhRegistro(const BancoRoteirizado::Evento &ev, const QString &chave) {
    return ev.tipo == Tipo::Preparado && ev.texto == InsereLivro && Parametro(ev, QStringLiteral("GUID")) == chave;
}

// What reached the engine, in order, in a few words: the statements, the
// ledger's prepares, records ("grava KEY") and releases, the reconnections.
// Catalogue queries of the translation are left out.
QStringList Roteiro(const BancoRoteirizado &fake) {
    QStringList r;
    for (const auto &ev : fake.Eventos()) {
        switch (ev.tipo) {
        case Tipo::Abertura: r << QStringLiteral("abre"); break;
        case Tipo::Fechamento: r << QStringLiteral("fecha"); break;
        case Tipo::Consulta: break;
        case Tipo::Preparo: r << QStringLiteral("prepara"); break;
        case Tipo::Soltura: r << QStringLiteral("solta"); break;
        case Tipo::Rotina: r << QStringLiteral("rotina ") + ev.texto; break;
        case Tipo::Preparado:
        case Tipo::Direto:
            r << (ev.texto == InsereLivro ? QStringLiteral("grava ") + Parametro(ev, QStringLiteral("GUID")).toString()
                                          : ev.texto);
            break;
        }
    }
    return r;
}

TEST(Livro, InsercaoPreparadaUmaVezESoltaAntesDoQuePodeMexerNaTabela) {
    ExecucaoRoteirizada r(MotorInterbase);
    const auto resumo = r.Roda({
        QStringLiteral("{GUID_A}INSERT INTO T VALUES (1);"),
        QStringLiteral("{GUID_B}INSERT INTO T VALUES (2);"),
        QStringLiteral("DROP TABLE GER_SQL_EXECUTADO;"),
        QStringLiteral("{GUID_C}{PROCEDURE}CREATE PROCEDURE P AS BEGIN SUSPEND# END;"),
        QStringLiteral("{GUID_D}{EXEC_PROCEDURE}P;"),
        QStringLiteral("{GUID_E}INSERT INTO T VALUES (3);"),
        QStringLiteral("execute block as begin end;"),
        QStringLiteral("{GUID_F}INSERT INTO T VALUES (4);"),
        QStringLiteral("{GUID_G}alter table ger_sql_executado add X integer;"),
        QStringLiteral("{GUID_H}INSERT INTO T VALUES (5);"),
        QStringLiteral("FECHA;"),
        QStringLiteral("{GUID_I}INSERT INTO T VALUES (6);"),
    });
    EXPECT_EQ(resumo.SemRegistro, 0);
    const QStringList esperado = {
        QStringLiteral("INSERT INTO T VALUES (1);"),
        QStringLiteral("prepara"),
        QStringLiteral("grava A"),
        QStringLiteral("INSERT INTO T VALUES (2);"),
        QStringLiteral("grava B"),
        // Statements that name the ledger, routine bodies and calls, EXECUTE:
        // the insert is let go first and prepared again by the next record.
        QStringLiteral("solta"),
        QStringLiteral("DROP TABLE GER_SQL_EXECUTADO;"),
        QStringLiteral("CREATE PROCEDURE P AS BEGIN SUSPEND; END;"),
        QStringLiteral("prepara"),
        QStringLiteral("grava C"),
        QStringLiteral("solta"),
        QStringLiteral("rotina P"),
        QStringLiteral("prepara"),
        QStringLiteral("grava D"),
        QStringLiteral("INSERT INTO T VALUES (3);"),
        QStringLiteral("grava E"),
        QStringLiteral("solta"),
        QStringLiteral("EXECUTE BLOCK AS BEGIN END;"),
        QStringLiteral("INSERT INTO T VALUES (4);"),
        QStringLiteral("prepara"),
        QStringLiteral("grava F"),
        QStringLiteral("solta"),
        QStringLiteral("ALTER TABLE GER_SQL_EXECUTADO ADD X INTEGER;"),
        QStringLiteral("prepara"),
        QStringLiteral("grava G"),
        QStringLiteral("INSERT INTO T VALUES (5);"),
        QStringLiteral("grava H"),
        // Every reconnection, "FECHA;" and the end of the run.
        QStringLiteral("solta"),
        QStringLiteral("fecha"),
        QStringLiteral("abre"),
        QStringLiteral("INSERT INTO T VALUES (6);"),
        QStringLiteral("prepara"),
        QStringLiteral("grava I"),
        QStringLiteral("solta"),
        QStringLiteral("fecha"),
        QStringLiteral("abre"),
    };
    EXPECT_EQ(Roteiro(*r.fake), esperado) << Roteiro(*r.fake).join(QLatin1Char('\n')).toStdString();

    // The text sealed is the text executed: a routine body without its tag, a
    // routine call with it.
    QMap<QString, QString> gravados;
    for (const auto &ev : r.fake->Eventos())
        if (ev.tipo == Tipo::Preparado && ev.texto == InsereLivro)
            gravados[Parametro(ev, QStringLiteral("GUID")).toString()] =
                DecifraLivro(Parametro(ev, QStringLiteral("SQL")).toString(), r.chaves.Secreta);
    EXPECT_EQ(gravados.value(QStringLiteral("C")), QStringLiteral("CREATE PROCEDURE P AS BEGIN SUSPEND; END;"));
    EXPECT_EQ(gravados.value(QStringLiteral("D")), QStringLiteral("{EXEC_PROCEDURE}P;"));
    EXPECT_EQ(gravados.value(QStringLiteral("I")), QStringLiteral("INSERT INTO T VALUES (6);"));
    EXPECT_EQ(gravados.size(), 9);
}

TEST(Livro, RegistrosQueFalhamSaoContadosMenosAChaveJaRegistrada) {
    enum class Falha { Nenhuma, ChaveDuplicada, Outra, SemCifra, Comando };
    struct Caso {
        const char *nome;
        Falha falha;       // what goes wrong for the statement keyed K
        bool chaveNoLivro; // the look-up after a failed insert finds K
        int semRegistro;   // the run's count
        int linhasDeFalha; // log lines below the header
    };
    const Caso casos[] = {
        {"every record written", Falha::Nenhuma, false, 0, 0},
        {"a duplicate key, as the engine names it", Falha::ChaveDuplicada, true, 0, 0},
        {"a duplicate key the ledger does not show (held uncommitted)", Falha::ChaveDuplicada, false, 1, 0},
        {"another failure, the key already in the ledger", Falha::Outra, true, 0, 0},
        {"another failure (a lost connection, a full disk)", Falha::Outra, false, 1, 0},
        {"no key to seal with: every record fails", Falha::SemCifra, false, 2, 0},
        {"the statement itself fails: no keyed success", Falha::Comando, false, 0, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ExecucaoRoteirizada r(MotorInterbase);
        if (c.falha == Falha::SemCifra) r.cifra = CifraLivro();
        if (c.falha == Falha::ChaveDuplicada)
            r.fake->DuplicaQuando(
                [](const BancoRoteirizado::Evento &ev) { return EhRegistro(ev, QStringLiteral("K")); });
        r.fake->FalhaQuando([&c](const BancoRoteirizado::Evento &ev) -> std::optional<QString> {
            if (c.falha == Falha::Outra && EhRegistro(ev, QStringLiteral("K")))
                return QStringLiteral("Connection lost");
            if (c.falha == Falha::Comando && ev.texto == QStringLiteral("INSERT INTO T VALUES (1);"))
                return QStringLiteral("no table T");
            return std::nullopt;
        });
        if (c.chaveNoLivro)
            r.fake->Responde(QStringLiteral("select GUID_SQL from GER_SQL_EXECUTADO where GUID_SQL = 'K'"),
                             {{{QStringLiteral("GUID_SQL"), QStringLiteral("K")}}});
        const auto resumo = r.Roda({
            QStringLiteral("{GUID_K}INSERT INTO T VALUES (1);"),
            QStringLiteral("{GUID_L}INSERT INTO T VALUES (2);"),
        });
        EXPECT_EQ(resumo.SemRegistro, c.semRegistro);
        // Recording failures stay out of the log.
        EXPECT_EQ(r.Log().size(), 1 + c.linhasDeFalha) << r.Log().join(QLatin1Char('\n')).toStdString();
        // The record of L lands whatever happened to K's (but without a key).
        const bool gravouL = std::any_of(r.fake->Eventos().begin(), r.fake->Eventos().end(),
                                         [](const auto &ev) { return EhRegistro(ev, QStringLiteral("L")); });
        EXPECT_EQ(gravouL, c.falha != Falha::SemCifra);
    }
}

} // namespace
