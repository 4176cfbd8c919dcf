// quorvane-cli traduz: what a script, or a list of statements, becomes on an
// engine, without executing anything.
//
//   traduz --motor N [--vestraindices] [/DIR=DIR] [ARQUIVO]
//       reads a script (the embedded one when no file is given) as a run
//       reads it and prints every statement the run would execute on engine
//       N, translated, one per line; statements the translation suppresses
//       and header lines are not printed.
//   traduz --motor N --comandos [--vestraindices] [--saidas] [/DIR=DIR]
//       reads standard input, one statement per line exactly as the
//       translation receives it, and prints one line per input line: the
//       translated text; with --saidas followed by TAB-separated sColuna,
//       sTabela, bAtualizaNullFlag, bPermiteNulo, bIgnoraComando,
//       sTabelaReorg and MostraErro (Booleans as 0/1).
//
// Without /DIR every catalogue look-up answers "nothing found". With /DIR the
// program connects as it does for a run (settings in DIR) and the look-ups
// read the live catalogue; the translation only ever reads.
// Exit status: 0 all translated, 1 a statement did not translate (its
// message is on standard error), 2 bad arguments, unreadable input or no
// connection.
#include "Comandos.h"
#include "app/core/AberturaExecucao.h"
#include "common/Motor.h"
#include "common/Texto.h"
#include "config/ArquivoTexto.h"
#include "config/Configuracoes.h"
#include "config/Inicio.h"
#include "dialect/ComandoParaMotor.h"
#include "engine/LeitorScript.h"
#include "platform/ConexaoVazia.h"
#include "scripts/Catalogo.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

using namespace qv;
using namespace qv::cli;

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(Traduz)
};

QString UsoTraduz() {
    return Textos::tr("Usage: quorvane-cli traduz --motor N [--vestraindices] [/DIR=directory] [FILE]\n"
                      "       quorvane-cli traduz --motor N --comandos [--vestraindices] [--saidas] [/DIR=directory]\n"
                      "Prints what a script (the embedded one when no FILE is given), or one statement per line of\n"
                      "standard input (--comandos), becomes on an engine, without executing anything.\n"
                      "  --motor N         engine code: 0 Firebird/InterBase, 1 Oracle, 2 DB2, 3 SQL Server\n"
                      "                    (optional with /DIR=, which gives the engine of its conexao.dat)\n"
                      "  --vestraindices   the database has the separate index space VESTRAINDICES\n"
                      "  --comandos        one statement per line of standard input, one output line each\n"
                      "  --saidas          with --comandos: the translation's outputs after a TAB each\n"
                      "  /DIR=directory    connect as a run does (settings in directory) and read the live\n"
                      "                    catalogue; without it every catalogue look-up finds nothing\n"
                      "Exit status: 0 all translated, 1 a statement did not translate, 2 arguments refused,\n"
                      "unreadable input or no connection.\n");
}

struct Opcoes {
    std::optional<int> motor;
    bool vestraIndices = false;
    bool comandos = false;
    bool saidas = false;
    QString diretorio; // the /DIR=... argument as given
    QString arquivo;
};

// Returns the status to end with, or nothing when the arguments are good.
std::optional<int> LeOpcoes(const QStringList &argumentos, Opcoes &o) {
    QCommandLineParser parser;
    const QCommandLineOption motor(QStringLiteral("motor"), QString(), QStringLiteral("N"));
    const QCommandLineOption vestraIndices(QStringLiteral("vestraindices"));
    const QCommandLineOption comandos(QStringLiteral("comandos"));
    const QCommandLineOption saidas(QStringLiteral("saidas"));
    parser.addOptions({motor, vestraIndices, comandos, saidas});
    if (const auto fim = LeArgumentos(parser, UsoTraduz(), argumentos)) return fim;
    o.vestraIndices = parser.isSet(vestraIndices);
    o.comandos = parser.isSet(comandos);
    o.saidas = parser.isSet(saidas);
    for (const QString &a : parser.positionalArguments()) {
        // A script file that exists is the script even when its path holds
        // "/dir" (/srv/dirs/roteiro.sql), which the settings folder's switch
        // is recognised by.
        if (ChaveDeDiretorio(a) && !QFileInfo(a).isFile()) {
            o.diretorio = a;
        } else {
            if (!o.arquivo.isEmpty())
                return RecusaArgumentos(Textos::tr("only one script file can be given"), UsoTraduz());
            o.arquivo = a;
        }
    }
    if (parser.isSet(motor)) {
        const QString valor = parser.value(motor);
        bool ok = false;
        o.motor = valor.toInt(&ok);
        if (!ok) return RecusaArgumentos(Textos::tr("'%1' is not an engine code").arg(valor), UsoTraduz());
        if (*o.motor < MotorInterbase || *o.motor > MotorSQLServer)
            Erros() << Textos::tr(
                           "WARNING: %1 is none of the engine codes 0 Firebird/InterBase, 1 Oracle, 2 DB2, 3 SQL "
                           "Server; translating as the rules take such a code: mostly as for Oracle, without "
                           "the steps meant for Oracle alone\n")
                           .arg(*o.motor)
                    << Qt::flush;
    }
    if (!o.motor && o.diretorio.isEmpty())
        return RecusaArgumentos(Textos::tr("--motor is required without /DIR="), UsoTraduz());
    if (o.comandos && !o.arquivo.isEmpty())
        return RecusaArgumentos(Textos::tr("--comandos reads standard input, not a file"), UsoTraduz());
    if (o.saidas && !o.comandos) return RecusaArgumentos(Textos::tr("--saidas goes with --comandos"), UsoTraduz());
    return std::nullopt;
}

// Start-up notices go to standard error; nothing is asked.
class AvisoTraducao final : public PortaAviso {
public:
    void Mensagem(const QString &texto) override { Erros() << texto << "\n"; }
    void Erro(const QString &texto) override { Erros() << ComoErro(texto) << "\n"; }
    bool Confirma(const QString &, const QString &, const QString &, const QString &, bool) override { return false; }
};

QString Bit(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// One statement per input line.
int TraduzComandos(EstadoExecucao &estado, ContextoTraducao &ctx, bool saidas) {
    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly)) {
        Erros() << ComoErro(Textos::tr("standard input cannot be read")) << "\n";
        return 2;
    }
    int status = 0, numero = 0;
    for (;;) {
        // Standard input may only know it has ended once a read comes back empty.
        const QByteArray bytes = entrada.readLine();
        if (bytes.isEmpty()) break;
        // Decoded as the script files are: a statement saved by an old Windows
        // editor keeps its accented letters instead of losing them.
        QString linha = DecodificaTexto(bytes);
        ++numero;
        if (linha.endsWith(QLatin1Char('\n'))) linha.chop(1);
        if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);

        SaidasTraducao s;
        estado.MostraErro = true;
        QString texto;
        try {
            texto = TraduzComando(ctx, linha, s);
        } catch (const Erro &e) {
            Erros() << ComoErro(Textos::tr("line %1 (%2): %3").arg(numero).arg(linha, e.Mensagem())) << "\n";
            Saida() << "\n";
            status = 1;
            continue;
        }
        Saida() << texto;
        if (saidas) {
            const QChar tab = QLatin1Char('\t');
            Saida() << tab << s.sColuna << tab << s.sTabela << tab << Bit(s.bAtualizaNullFlag) << tab
                    << Bit(s.bPermiteNulo) << tab << Bit(s.bIgnoraComando) << tab << s.sTabelaReorg << tab
                    << Bit(estado.MostraErro);
        }
        Saida() << "\n";
    }
    return status;
}

// The statements of a script as the runner walks through it.
int TraduzScript(EstadoExecucao &estado, ContextoTraducao &ctx, const QStringList &linhas) {
    LeitorScript leitor(linhas, estado.BancoDados, estado.bPvTiraTry,
                        [](ChaveCabecalho, const QString &) { return true; });
    SaidasTraducao saidas;
    int status = 0;
    int indice = 0;
    while (indice < linhas.size()) {
        ComandoScript comando;
        try {
            if (leitor.Le(indice, comando) != LeitorScript::Resultado::Comando) break;
        } catch (const Erro &e) {
            Erros() << ComoErro(e.Mensagem()) << "\n";
            return 1;
        }
        indice = comando.UltimaLinha + 1;
        if (!comando.ParaMotor || comando.Comentario) continue;
        estado.MostraErro = comando.MostraErro;
        QString texto;
        try {
            texto = TraduzParaOMotor(ctx, comando.Texto, saidas);
        } catch (const Erro &e) {
            // A run would stop here; the preview goes on to show the rest.
            Erros() << ComoErro(Textos::tr("script line %1 (%2): %3")
                                    .arg(comando.PrimeiraLinha + 1)
                                    .arg(TextoParaTraducao(estado.BancoDados, comando.Texto), e.Mensagem()))
                    << "\n";
            status = 1;
            continue;
        }
        if (saidas.bIgnoraComando) continue;
        const TipoComando tipo = ClassificaComando(texto);
        if (tipo == TipoComando::Cabecalho) continue;
        // A routine definition is sent without its tag.
        if (tipo == TipoComando::Procedimento) texto = CorpoRotina(texto);
        Saida() << texto << "\n";
    }
    return status;
}

} // namespace

int qv::cli::Traduz(const QStringList &argumentos) {
    Opcoes o;
    if (const auto fim = LeOpcoes(argumentos, o)) return *fim;
    try {
        QStringList linhas;
        if (!o.comandos) linhas = o.arquivo.isEmpty() ? MontaStringComandos() : LeLinhasArquivo(o.arquivo);

        EstadoExecucao estado;
        std::optional<ComponentesBanco> semBanco;
        std::optional<Configuracoes> config;
        std::optional<AberturaExecucao> abertura;
        if (o.diretorio.isEmpty()) {
            estado.BancoDados = *o.motor;
            auto vazia = std::make_unique<ConexaoVazia>();
            vazia->Abre();
            semBanco.emplace(std::move(vazia));
        } else {
            config = Configuracoes::Carrega(Configuracoes::CaminhoEscolhido());
            abertura.emplace(estado, *config, QStringList{o.diretorio});
            AvisoTraducao aviso;
            VisaoMuda visao;
            if (!abertura->Conecta(visao, aviso, [](const QString &t) { Erros() << t << "\n"; })) {
                Erros() << ComoErro(Textos::tr("no connection to the database of %1").arg(o.diretorio)) << "\n";
                return 2;
            }
            if (o.motor && *o.motor != estado.BancoDados) {
                Erros()
                    << ComoErro(
                           Textos::tr("the settings connect to engine %1, not %2").arg(estado.BancoDados).arg(*o.motor))
                    << "\n";
                return 2;
            }
        }
        estado.bPvVestraIndices = o.vestraIndices;
        ComponentesBanco &banco = abertura ? abertura->Banco() : *semBanco;
        ContextoTraducao ctx{estado, *banco.SQL2, *banco.SQLConnection};
        return o.comandos ? TraduzComandos(estado, ctx, o.saidas) : TraduzScript(estado, ctx, linhas);
    } catch (const std::exception &x) {
        Erros() << ComoErro(MensagemDe(x)) << "\n";
        return 2;
    }
}
