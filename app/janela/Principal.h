#pragma once
// The main window FrmPrincipal: one fixed dialog-style window that owns the
// database components and the run state, and drives the UI-free start-up and
// run start through its prompt and view ports.
#include "common/EstadoExecucao.h"
#include "config/Configuracoes.h"
#include "platform/PortaAviso.h"
#include "platform/PortaBanco.h"
#include "platform/PortaSistema.h"
#include "scripts/Catalogo.h"
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

class VisaoJanela;

// What the window takes from outside. Every member has a default that the
// program uses; tests hand in their own.
struct DependenciasJanela {
    // Makes the connection of the database components (default: Qt's drivers
    // with the ODBC names of the settings).
    std::function<std::unique_ptr<ConexaoBanco>(const Configuracoes &)> FabricaConexao;
    PortaAviso *Aviso = nullptr;              // default: message boxes over the window
    PortaSistema *Sistema = nullptr;          // default: the real system services
    std::optional<Configuracoes> Config;      // default: quorvane.ini beside the program
    std::optional<QStringList> Argumentos;    // default: the process's, without its name
    std::function<QStringList()> MontaScript; // default: the embedded script
    int Idioma = qv::Idioma;
};

class TFrmPrincipal : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmPrincipal(DependenciasJanela dependencias = {}, QWidget *pai = nullptr);
    ~TFrmPrincipal() override;

    // Outer sizes: at creation, and from the first show on.
    static constexpr QSize TamanhoCriacao{335, 313};
    static constexpr QSize TamanhoExibicao{337, 315};

    QLabel *labDescr;
    QLabel *lblBanco;
    QLabel *lblVersao;
    QProgressBar *pbProgressao;
    QPlainTextEdit *mmoComando;
    QPushButton *btnExecutar;
    QPushButton *btnFechar;
    QTimer *tmrExecutaAutomatico;

    const EstadoExecucao &Estado() const { return estado_; }
    bool EmExecucao() const { return emExecucao_; }

  public slots:
    void btnExecutarClick();
    void btnFecharClick();
    void tmrExecutaAutomaticoTimer();

  protected:
    void showEvent(QShowEvent *evento) override;
    void moveEvent(QMoveEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

  private:
    void CriaComponentes();
    void FormCreate();
    void FormShow();
    // One run as the Execute button starts it; false when an error left it
    // (it has been shown by then).
    bool Executa();
    // Runs a handler's body; an error that leaves it is shown in the error box.
    bool Protegido(const std::function<void()> &corpo);
    // Gives the window the outer size `externo` with the frame it has now.
    void AplicaTamanhoExterno(QSize externo);
    QMargins MargensMoldura() const;
    void Centraliza();

    EstadoExecucao estado_;
    DependenciasJanela dependencias_;
    Configuracoes config_;
    std::unique_ptr<PortaAviso> avisoProprio_;
    std::unique_ptr<PortaSistema> sistemaProprio_;
    PortaAviso *aviso_ = nullptr;
    PortaSistema *sistema_ = nullptr;
    std::unique_ptr<ComponentesBanco> banco_;
    std::unique_ptr<VisaoJanela> visao_;

    QSize tamanhoExterno_ = TamanhoCriacao;
    QMargins margensAplicadas_;
    bool exibida_ = false;
    bool centralizada_ = false;
    bool emExecucao_ = false;
};

} // namespace qv
