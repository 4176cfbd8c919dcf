#include "Inicio.h"
#include "ArquivoTexto.h"
#include "Conexao.h"
#include "common/Texto.h"

namespace qv {

namespace {

// The value of an argument or a settings line: everything after its first
// "=", or the whole text when it has none.
QString ValorApos(const QString &texto) {
    return Copia(texto, Posicao(QStringLiteral("="), texto) + 1, int(texto.size()));
}

bool Comentario(const QString &linha) {
    return Copia(Apara(linha), 1, 2) == QLatin1String("//");
}

} // namespace

LinhaComando LeLinhaComando(const QStringList &argumentos) {
    LinhaComando r;
    for (const QString &argumento : argumentos) {
        const QString maiusculo = MaiusculasAscii(argumento);
        if (Contem(maiusculo, QStringLiteral("/DIR")))
            r.DiretorioConfiguracao = ValorApos(argumento) + QLatin1Char('/');
        if (Contem(maiusculo, QStringLiteral("/EXE"))) r.ModoExecucao = ValorApos(argumento);
    }
    return r;
}

QString AplicaConexaoDat(EstadoExecucao &estado, const QStringList &linhas) {
    QString diretorioAtualizacao;
    for (const QString &linha : linhas) {
        if (Comentario(linha)) continue;
        const QString valor = ValorApos(linha);
        if (Contem(linha, QStringLiteral("BANCODADOS"))) {
            if (Contem(linha, QStringLiteral("INTERBASE")))
                estado.BancoDados = 0;
            else if (Contem(linha, QStringLiteral("ORACLE")))
                estado.BancoDados = 1;
            else if (Contem(linha, QStringLiteral("DB2")))
                estado.BancoDados = 2;
            else
                estado.BancoDados = 3;
        }
        if (Contem(linha, QStringLiteral("DATABASE"))) estado.BaseDados = valor;
        if (Contem(linha, QStringLiteral("DIRATUALIZACAO")))
            diretorioAtualizacao = Copia(valor, 1, 200);
        if (Contem(linha, QStringLiteral("[USUARIO_ORACLE]")))
            estado.sPvUsuarioOracle = Copia(valor, 1, 100);
        // Cut to five characters before trimming: "   NAO" is not a no.
        if (Contem(linha, QStringLiteral("[USUARIOPADRAOFIREBIRD]")) &&
            MaiusculasAscii(Apara(Copia(valor, 1, 5))) == QLatin1String("NAO"))
            estado.UsuarioPadraoFirebird = false;
    }
    return diretorioAtualizacao;
}

QString CaminhoArquivoSenha(const QString &diretorio) {
    if (diretorio.endsWith(QLatin1Char('\\')) || diretorio.endsWith(QLatin1Char('/')))
        return diretorio + NomeArquivoSenha;
    return diretorio + QLatin1Char('/') + NomeArquivoSenha;
}

bool SequenciaInicial(EstadoExecucao &estado, ComponentesBanco &componentes,
                      const Configuracoes &cfg, const QStringList &argumentos, PortaVisao &visao,
                      PortaAviso &aviso, const std::function<void(const QString &)> &avisa) {
    estado.bPvTiraTry = false;
    const LinhaComando linha = LeLinhaComando(argumentos);
    const QString &diretorio = linha.DiretorioConfiguracao;

    visao.DefineProgressoMaximo(100);
    visao.DefineProgresso(0);

    if (ArquivoExiste(diretorio + NomeArquivoMarcador)) estado.bPvTiraTry = true;

    estado.ContaIndicesDB2 = 0;
    estado.UsuarioPadraoFirebird = true;

    const QString arquivoConexao = diretorio + NomeArquivoConexao;
    if (ArquivoExiste(arquivoConexao)) {
        const QString diretorioAtualizacao =
            AplicaConexaoDat(estado, LeLinhasArquivo(arquivoConexao));
        if (!diretorioAtualizacao.isEmpty()) {
            const QString arquivoSenha = CaminhoArquivoSenha(diretorioAtualizacao);
            if (ArquivoExiste(arquivoSenha)) {
                QString problema;
                estado.SenhadoBanco = DecodificaSenha(LePrimeiraLinha(arquivoSenha), &problema);
                if (!problema.isEmpty() && avisa)
                    avisa(arquivoSenha + QStringLiteral(": ") + problema);
            }
        }
    }

    ConectaBanco(estado, componentes, cfg, aviso);

    visao.DefineBanco(estado.BaseDados);
    visao.DefineVersao(estado.sVersaoBanco);

    estado.bExecucaoAutomatica = linha.ModoExecucao == QLatin1String("AUTO");
    return estado.bExecucaoAutomatica;
}

} // namespace qv
