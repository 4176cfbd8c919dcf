// A Spanish build opens a completed run's log in the text editor. On a
// server with none (no VISUAL, EDITOR or xdg-open) the update is done all
// the same: the run start reports it as the completed run it is, with the
// editor's error beside it, after its error box.
#include "Rodada.h"
#include "common/Idioma.h"
#include "tests/support/Firebird.h"
#include "tests/support/LivroDoScript.h"
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

TEST(EditorAusente, RodadaCompletaSemEditorTerminaComoComEditor) {
    const struct {
        const char *caso;
        QStringList comandos;
        int falhas;
        int status;
    } casos[] = {
        {"clean", {}, 0, 0},
        {"a failure logged", {QStringLiteral("INSERT INTO TABELA_INEXISTENTE VALUES (1);")}, 1, 1},
    };
    for (const auto &c : casos) {
        const QStringList script =
            QStringList{QStringLiteral("//VERSAO_ATUALIZACAO=5.05;"), QStringLiteral("VERSAOBANCO=5.04;"),
                        QStringLiteral("RELEASEBANCO=0;")} +
            CriaLivro + c.comandos +
            QStringList{QStringLiteral("{GUID_%1}UPDATE GER_DBVERSAO SET VERSAO = '5.05';").arg(Chave(1))};
        ResultadoExecucao comEditor;
        for (const bool editorFunciona : {true, false}) {
            SCOPED_TRACE(std::string(c.caso) + (editorFunciona ? ", editor started" : ", no editor"));
            BancoFirebirdTemporario arquivo;
            arquivo.Executa(QStringLiteral("CREATE TABLE GER_DBVERSAO (VERSAO VARCHAR(10), RELEASE_BANCO INTEGER);\n"
                                           "INSERT INTO GER_DBVERSAO VALUES ('5.04', 0);"));
            Rodada r(arquivo.Caminho());
            r.estado.iPvIdioma = IdiomaEspanhol;
            PreencheMensagens(r.estado, IdiomaEspanhol);
            // A Spanish build writes its log beside the program.
            r.sistema.programa = r.dir.filePath(QStringLiteral("Quorvane0003"));
            r.sistema.editorFunciona = editorFunciona;

            ResultadoExecucao res;
            ASSERT_NO_THROW(res = r.Roda(script));
            EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida);
            EXPECT_EQ(res.Motivo, QStringLiteral("updated"));
            EXPECT_EQ(res.VersaoDepois, QStringLiteral("5.05"));
            EXPECT_EQ(res.FalhasRegistradas, c.falhas);
            EXPECT_EQ(r.Log(res).size(), 1 + c.falhas);
            EXPECT_EQ(StatusDeSaida(res), c.status);
            EXPECT_EQ(r.sistema.abertos, QStringList{res.CaminhoLog});
            if (editorFunciona) {
                EXPECT_TRUE(res.ErroDoEditor.isEmpty());
                EXPECT_TRUE(r.aviso.caixas.empty()) << "an automatic run shows no box";
                comEditor = res;
                continue;
            }
            EXPECT_EQ(res.ErroDoEditor, QStringLiteral("¡No fue posible abrir el fichero de LOG!"));
            ASSERT_EQ(r.aviso.caixas.size(), 1u);
            EXPECT_EQ(r.aviso.caixas[0].tipo, QStringLiteral("erro"));
            EXPECT_EQ(r.aviso.caixas[0].texto, res.ErroDoEditor);
            EXPECT_EQ(res.Executados, comEditor.Executados);
            EXPECT_EQ(res.SemRegistro, comEditor.SemRegistro);
        }
    }
}

} // namespace
