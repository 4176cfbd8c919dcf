// The build-time generator: where it cuts the script, and what the units it
// writes give back once assembled.
#include "common/Erro.h"
#include "common/Texto.h"
#include "engine/LeitorScript.h"
#include "scripts/CorteScript.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What the reader makes of the lines: the meaning a cut must not change.
QStringList Comandos(const QStringList &linhas) {
    // There is no catch here: a reader error passes to the calling test and fails it.
    QStringList r;
    qv::LeitorScript leitor(linhas, 0, false, {});
    qv::ComandoScript c;
    for (int i = 0; leitor.Le(i, c) == qv::LeitorScript::Resultado::Comando; i = c.UltimaLinha + 1)
        r.append(QStringLiteral("%1|%2|%3%4%5%6|%7")
                     .arg(c.Texto, c.Chave)
                     .arg(c.Motores[0])
                     .arg(c.Motores[1])
                     .arg(c.Motores[2])
                     .arg(c.Motores[3])
                     .arg(c.MostraErro));
    return r;
}

// Takes at most qv::SlotsCatalogo pieces. Slots past the last piece keep null views, which the
// assembly skips as empty. The views point into `pecas`, which outlives the call.
QStringList MontaPecas(const QStringList &pecas) {
    std::array<QStringView, qv::SlotsCatalogo> visoes;
    for (int i = 0; i < pecas.size(); ++i) visoes[i] = pecas[i];
    return qv::MontaStringComandos(visoes);
}

// A script shaped like a real update: some 3,600 lines and 190,000
// characters of keyed, tagged and indented statements, a routine body with
// "#", accented literals, blank lines.
QString ScriptRealista() {
    QStringList l{"//VERSAO_ATUALIZACAO=5.05;", "VERSAOBANCO=5.04;", "RELEASEBANCO=0;", ""};
    for (int t = 0; t < 300; ++t) {
        // Padding keeps every table name the same length: t = 7 gives FAT_TABELA_007.
        const QString tab = QStringLiteral("FAT_TABELA_%1").arg(t, 3, 10, QLatin1Char('0'));
        const QString guid = QStringLiteral("{GUID_%1-1D3A-4743-9C85-55C2128D6D97}").arg(t, 8, 16, QLatin1Char('0'));
        l << guid + QStringLiteral("TRY CREATE TABLE ") + tab << QStringLiteral("  (CODIGO NUMBER(10) NOT NULL,")
          << QStringLiteral("   DESCRICAO VARCHAR2(60),") << QStringLiteral("   DTA_CADASTRO DATE DEFAULT SYSDATE);")
          << QStringLiteral("{ORACLE}ALTER TABLE %1 ADD CONSTRAINT %1_PK PRIMARY KEY (CODIGO);").arg(tab)
          << QStringLiteral("{INTERBASE}FECHA;")
          << QStringLiteral("INSERT INTO %1 (CODIGO, DESCRICAO) VALUES (%2, 'Descrição nº %2; ação "
                            "e coração');")
                 .arg(tab)
                 .arg(t)
          << QStringLiteral("INSERT INTO %1 (CODIGO, DESCRICAO)").arg(tab)
          << QStringLiteral("  VALUES (%1, ';');").arg(t + 1000) << QString()
          << QStringLiteral("COMMENT ON TABLE %1 IS 'Tabela de movimentação número %2 da oficina e "
                            "das peças';")
                 .arg(tab)
                 .arg(t)
          << QStringLiteral("CREATE INDEX %1_I1 ON %1").arg(tab) << QStringLiteral("  (DESCRICAO, DTA_CADASTRO);");
    }
    // Inside the body each update ends in "#", so the only ";" of this long statement is the one
    // after END. A cut among these lines therefore falls inside a statement.
    l << "{INTERBASE}{PROCEDURE}CREATE PROCEDURE GER_AJUSTA AS"
      << "BEGIN";
    for (int i = 0; i < 200; ++i)
        l << QStringLiteral("  UPDATE FAT_TABELA_%1 SET DESCRICAO = 'x y'#").arg(i, 3, 10, QLatin1Char('0'));
    l << "END;"
      << "{INTERBASE}ESPERA;";
    return l.join(QStringLiteral("\n")) + QStringLiteral("\n");
}

struct Execucao {
    int codigo;
    QString saida;
};

// Runs the generator as a separate process, as a build would. A crash is reported as -1, which
// differs from the 0 and 1 the tests expect. Standard output and error are joined, so a message is
// found on either.
Execucao Cortador(const QStringList &argumentos) {
    QProcess p;
    p.start(QStringLiteral(QV_CORTADOR), argumentos);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// The file closes when `f` leaves scope, so the bytes are on disk before the generator starts. A
// failed ASSERT_TRUE returns from this helper only, not from the test that called it.
void Grava(const QString &caminho, const QByteArray &bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(Cortador, UnidadesEscritasMontamDeVoltaOScript) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString fonte = pasta.filePath(QStringLiteral("Atualizacao.sql"));
    const QString script = ScriptRealista();
    Grava(fonte, script.toUtf8());

    const Execucao e = Cortador({fonte, pasta.path()});
    ASSERT_EQ(e.codigo, 0) << e.saida.toStdString();

    QStringList pecas;
    // Units are read in number order and their slots appended in turn, which gives the catalogue
    // order the assembly needs.
    for (int n = 1; n <= qv::UnidadesScript; ++n) {
        QFile f(pasta.filePath(QStringLiteral("Script%1.cpp").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        for (const QString &vaga : qv::corte::LeUnidade(QString::fromUtf8(f.readAll()))) pecas.append(vaga);
    }
    // The array filled below indexes one piece per slot, so any other count has to stop the test
    // here.
    ASSERT_EQ(pecas.size(), qv::SlotsCatalogo);

    int usadas = 0, cortesNoComando = 0;
    for (const QString &p : pecas) {
        if (p.trimmed().isEmpty()) continue;
        ++usadas;
        EXPECT_LE(p.size(), qv::corte::LimitePadrao);
        // A piece that does not end in ";" leaves its statement to be finished by the next one.
        // The check further down needs at least one such cut, or the round trip would prove
        // nothing about split statements.
        if (!p.trimmed().endsWith(QChar(u';'))) ++cortesNoComando;
    }
    EXPECT_GE(usadas, 3);
    EXPECT_GE(cortesNoComando, 1);

    const QStringList fonteLinhas = qv::LinhasDoTexto(script);
    const QStringList montadas = qv::MontaStringComandos([&] {
        std::array<QStringView, qv::SlotsCatalogo> v;
        for (int i = 0; i < qv::SlotsCatalogo; ++i) v[i] = pecas[i];
        return v;
    }());
    // Two comparisons: the reader must find the same statements, and the words must match in
    // order. The second also covers text that the reader would not return as a statement.
    EXPECT_EQ(Comandos(montadas), Comandos(fonteLinhas));
    EXPECT_EQ(montadas.join(QChar(u' ')).split(QChar(u' '), Qt::SkipEmptyParts),
              fonteLinhas.join(QChar(u' ')).split(QChar(u' '), Qt::SkipEmptyParts));
}

TEST(Cortador, FalhasDoGeradorParamAConstrucao) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString grande = pasta.filePath(QStringLiteral("grande.sql"));
    const QString ansi = pasta.filePath(QStringLiteral("ansi.sql"));
    QStringList cem;
    // Each line has 16 characters, so with a limit of 20 two lines never share a piece. The 100
    // lines need 100 pieces, one more than the 99 slots.
    for (int i = 0; i < 100; ++i) cem << QStringLiteral("DROP TABLE T%1;").arg(i, 3, 10, QLatin1Char('0'));
    Grava(grande, cem.join(QChar(u'\n')).toUtf8());
    // In UTF-8, E7 must be followed by continuation bytes and E3 is not one, so decoding this
    // single-byte text has to fail.
    Grava(ansi, QByteArray("INSERT INTO T VALUES ('A\xE7\xE3o');\n"));
    const struct {
        QStringList argumentos;
        const char *mensagem;
    } casos[] = {
        {{grande, pasta.path(), QStringLiteral("--limite=20")}, "too large for the catalogue: it needs 100 pieces"},
        {{ansi, pasta.path()}, "is not valid UTF-8"},
        {{grande, pasta.path(), QStringLiteral("--idioma=x")}, "Bad value in --idioma=x"},
        {{pasta.filePath(QStringLiteral("nao_existe.sql")), pasta.path()}, "Cannot read"},
    };
    for (const auto &c : casos) {
        const Execucao e = Cortador(c.argumentos);
        // A nonzero exit code is what makes a build step stop. The message is checked too, so a
        // case cannot pass by failing for another reason.
        EXPECT_EQ(e.codigo, 1) << c.mensagem;
        EXPECT_TRUE(e.saida.contains(QLatin1String(c.mensagem))) << e.saida.toStdString();
    }
}

// A language without texts is still a build: its constant reaches the
// catalogue, and the program then keeps its design texts.
TEST(Cortador, IdiomaSemTextosConstroiComAviso) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString fonte = pasta.filePath(QStringLiteral("s.sql"));
    Grava(fonte, QByteArray("DROP TABLE T;\n"));
    // Both runs write to the same folder. The second must replace the first Script9.cpp, or the
    // check on the constant would still find 0.
    for (const char *idioma : {"0", "3"}) {
        const Execucao e = Cortador({fonte, pasta.path(), QStringLiteral("--idioma=") + QLatin1String(idioma)});
        EXPECT_EQ(e.codigo, 0) << e.saida.toStdString();
        EXPECT_TRUE(e.saida.contains(QStringLiteral("has no texts"))) << e.saida.toStdString();
        QFile unidade(pasta.filePath(QStringLiteral("Script9.cpp")));
        ASSERT_TRUE(unidade.open(QIODevice::ReadOnly));
        EXPECT_TRUE(unidade.readAll().contains(QByteArray("const int Idioma = ") + idioma + ";")) << idioma;
    }
}

// Every size limit, on lines where most blanks are no place to cut: the
// pieces must always read as the same statements as the source.
TEST(Cortador, CortesNuncaMudamOsComandos) {
    // The lines mix blanks, ";" and "#" inside literals, two statements on one line, a literal
    // running over a line break, a routine body, a tab and runs of spaces. A cut at the wrong
    // blank would change at least one of them.
    const QStringList linhas{
        "INSERT INTO T (A, B) VALUES ('um dois; tres', 'x');",
        "CREATE TABLE A (X INTEGER); CREATE TABLE B (Y INTEGER);",
        "INSERT INTO T VALUES ('#', ';');",
        "INSERT INTO T VALUES ('#',",
        "';', 'a b');",
        "ALTER TABLE T",
        "    ADD C INTEGER;",
        "{INTERBASE}{PROCEDURE}CREATE PROCEDURE P AS BEGIN X = 1# Y = 2# END;",
        "",
        "TRY UPDATE T SET A = \"x y\" WHERE B = 'c d';",
        "\tDROP   TABLE   Z;",
        "INSERT INTO T VALUES ('linha que continua",
        "  dentro da literal', 1);",
    };
    const QStringList comandos = Comandos(linhas);
    int cortados = 0;
    // Goes from one character up to one more than the script's size with CR LF between lines, so
    // cuts are tried at very different places.
    for (qsizetype limite = 1; limite <= linhas.join("\r\n").size() + 1; ++limite) {
        qv::corte::ScriptCortado r;
        try {
            r = qv::corte::CortaScript(linhas, limite);
        } catch (const qv::Erro &) {
            // A small limit may leave a stretch with no place to cut, and refusing it is a valid
            // answer. Only limits that produce pieces are checked.
            continue;
        }
        for (const QString &p : r.Pecas) ASSERT_LE(p.size(), limite);
        const QStringList montadas = MontaPecas(r.Pecas);
        ASSERT_EQ(montadas, r.LinhasEsperadas) << "limit " << limite;
        ASSERT_EQ(Comandos(montadas), comandos) << "limit " << limite;
        // Counts the limits that really split the script. Without it the test would pass even if
        // every limit raised an error or gave a single piece.
        if (r.Pecas.size() > 1) ++cortados;
    }
    EXPECT_GT(cortados, 0);
}

// The second line is 301 characters without a blank, so no piece of 100 can hold it or break it.
// The first line fits, which shows that the error names the line where the trouble starts, counted
// from 1.
TEST(Cortador, TrechoSemLugarDeCorteNomeiaALinha) {
    try {
        qv::corte::CortaScript({"DROP TABLE A;", QString(300, u'x') + ";"}, 100);
        FAIL() << "no error raised";
    } catch (const qv::Erro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("from line 2"))) << e.what();
    }
}

} // namespace
