#include "Principal.h"
#include "AvisoJanela.h"
#include "SinaisJanela.h"
#include "VisaoJanela.h"
#include "app/core/CatalogoMensagens.h"
#include "config/Conexao.h"
#include "config/Inicio.h"
#include "platform/ConexaoQt.h"
#include "platform/Sinais.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QWindow>

// Resources of a static library must be registered by name, outside any namespace.
static void RegistraImagens() { Q_INIT_RESOURCE(Imagens); }

namespace qv {

namespace {

// The window is laid out for Tahoma 8 pt at 96 dots per inch, that is 11
// pixels; the face comes from a file outside fontconfig's folders, so it is
// loaded here. Without it DejaVu Sans stands in.
//
// Only the regular face is loaded. The bold Tahoma of fonts-wine is bold only
// in its bitmap strikes, which are unsmoothed; its outlines are the regular
// letters set in the wider bold advances, so smoothed text from it shows a
// gap after every narrow letter ("/tm p/win1/"). Without a bold face of its
// own Qt emboldens the regular outlines: smoothed, in the regular advances.
const QString &FamiliaJanela() {
    static const QString familia = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(QUORVANE_FONTE_TAHOMA));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            return QFontDatabase::applicationFontFamilies(id).constFirst();
        return QStringLiteral("DejaVu Sans");
    }();
    return familia;
}

QFont FonteJanela(bool negrito) {
    QFont fonte(FamiliaJanela());
    fonte.setPixelSize(11);
    fonte.setBold(negrito);
    return fonte;
}

// For whoever started the window from a terminal or a script: the boxes
// are not there to say it.
void AvisaTerminal(const QString &texto) { QTextStream(stderr) << "quorvane: " << texto << "\n"; }

// A button picture holds the normal image and the greyed one side by side;
// olive marks what is transparent.
QIcon IconeBotao(const QString &recurso) {
    QImage imagem = QImage(recurso).convertToFormat(QImage::Format_ARGB32);
    const QRgb oliva = qRgb(128, 128, 0);
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if ((imagem.pixel(x, y) & 0xffffff) == (oliva & 0xffffff)) imagem.setPixel(x, y, 0);
    const int lado = imagem.height();
    QIcon icone;
    icone.addPixmap(QPixmap::fromImage(imagem.copy(0, 0, lado, lado)), QIcon::Normal);
    icone.addPixmap(QPixmap::fromImage(imagem.copy(lado, 0, lado, lado)), QIcon::Disabled);
    return icone;
}

QLabel *Rotulo(QWidget *pai, const char *nome, const QString &texto, QRect onde, bool negrito) {
    auto *r = new QLabel(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setFont(FonteJanela(negrito));
    r->setGeometry(onde);
    AjustaAoTexto(*r);
    return r;
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, QRect onde, const QString &imagem) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(onde);
    b->setIcon(IconeBotao(imagem));
    b->setIconSize(QSize(16, 16));
    return b;
}

} // namespace

TFrmPrincipal::TFrmPrincipal(DependenciasJanela dependencias, QWidget *pai)
    : QDialog(pai), dependencias_(std::move(dependencias)) {
    RegistraImagens();
    aviso_ = dependencias_.Aviso;
    if (!aviso_) {
        avisoProprio_ = std::make_unique<AvisoJanela>(this);
        aviso_ = avisoProprio_.get();
    }
    sistema_ = dependencias_.Sistema;
    if (!sistema_) {
        sistemaProprio_ = std::make_unique<SistemaReal>();
        sistema_ = sistemaProprio_.get();
    }
    if (dependencias_.Config) {
        config_ = *dependencias_.Config;
    } else {
        // Without its settings the window still opens; the error says which file is wrong.
        Protegido([this] { config_ = Configuracoes::Carrega(Configuracoes::CaminhoEscolhido()); });
    }
    CriaComponentes();
    Protegido([this] { FormCreate(); });
}

TFrmPrincipal::~TFrmPrincipal() = default;

void TFrmPrincipal::CriaComponentes() {
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(TituloAplicacao);
    // Fixed dialog frame: caption with a close box only, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
    setFont(FonteJanela(false));
    setAutoFillBackground(true);

    labDescr = Rotulo(this, "labDescr", QStringLiteral("Atualizando Banco de Dados"), {96, 31, 136, 13}, false);
    labDescr->setAlignment(Qt::AlignCenter);
    lblBanco = Rotulo(this, "lblBanco", QStringLiteral("lblBanco"), {8, 8, 47, 13}, true);
    lblVersao = Rotulo(this, "lblVersao", QStringLiteral("lblVersao"), {269, 8, 52, 13}, true);

    pbProgressao = new QProgressBar(this);
    pbProgressao->setObjectName(QStringLiteral("pbProgressao"));
    pbProgressao->setGeometry(8, 55, 313, 21);
    pbProgressao->setRange(1, 100);
    pbProgressao->setValue(1);
    pbProgressao->setTextVisible(false);
    pbProgressao->setToolTip(QString());

    mmoComando = new QPlainTextEdit(this);
    mmoComando->setObjectName(QStringLiteral("mmoComando"));
    mmoComando->setGeometry(8, 88, 313, 153);
    mmoComando->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmoComando->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoComando->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoComando->setTabChangesFocus(true);

    btnExecutar = Botao(this, "btnExecutar", QStringLiteral("Executar"), {59, 249, 92, 25},
                        QStringLiteral(":/imagens/Executar.png"));
    btnFechar =
        Botao(this, "btnFechar", QStringLiteral("Fechar"), {171, 249, 92, 25}, QStringLiteral(":/imagens/Fechar.png"));
    connect(btnExecutar, &QPushButton::clicked, this, &TFrmPrincipal::btnExecutarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmPrincipal::btnFecharClick);

    QWidget::setTabOrder(pbProgressao, mmoComando);
    QWidget::setTabOrder(mmoComando, btnExecutar);
    QWidget::setTabOrder(btnExecutar, btnFechar);

    tmrExecutaAutomatico = new QTimer(this);
    tmrExecutaAutomatico->setObjectName(QStringLiteral("tmrExecutaAutomatico"));
    tmrExecutaAutomatico->setInterval(100);
    tmrExecutaAutomatico->setSingleShot(true);
    connect(tmrExecutaAutomatico, &QTimer::timeout, this, &TFrmPrincipal::tmrExecutaAutomaticoTimer);

    auto conexao = dependencias_.FabricaConexao ? dependencias_.FabricaConexao(config_)
                                                : std::make_unique<ConexaoQt>(config_.Odbc);
    banco_ = std::make_unique<ComponentesBanco>(std::move(conexao));
    visao_ = std::make_unique<VisaoJanela>(*lblBanco, *lblVersao, *pbProgressao, *mmoComando);
    sinais_ = new SinaisJanela(this);
    connect(sinais_, &SinaisJanela::Recebido, this, &TFrmPrincipal::AoSinal);

    AplicaTamanhoExterno(TamanhoCriacao);
}

void TFrmPrincipal::FormCreate() {
    PreparaEstadoDeCriacao(estado_, config_.SenhaPadraoBanco, dependencias_.Idioma);
    if (const auto textos = TextosJanelaDoIdioma(estado_.iPvIdioma)) {
        setWindowTitle(textos->Legenda);
        labDescr->setText(textos->labDescr);
        AjustaAoTexto(*labDescr);
        btnExecutar->setText(textos->btnExecutar);
        btnFechar->setText(textos->btnFechar);
    }
}

void TFrmPrincipal::FormShow() {
    AplicaTamanhoExterno(TamanhoExibicao);
    Centraliza();
    const QStringList argumentos =
        dependencias_.Argumentos ? *dependencias_.Argumentos : QCoreApplication::arguments().mid(1);
    // Until a run says otherwise, an automatic start has updated nothing;
    // an error in the settings below leaves it so.
    automatica_ = LeLinhaComando(argumentos).ModoExecucao == QLatin1String("AUTO");
    if (automatica_) codigoSaida_ = 2;
    if (SequenciaInicial(estado_, *banco_, config_, argumentos, *visao_, *aviso_)) tmrExecutaAutomatico->start();
}

std::optional<ResultadoExecucao> TFrmPrincipal::Executa() {
    std::optional<ResultadoExecucao> r;
    // The run takes the signals from its first statement on; until then they
    // end the program as by default, as in the terminal program. A box of
    // the run (a question, a refusal, the end) is closed by one instead, and
    // the window then closes with the status of what the box ended.
    sinais_->Desarma();
    if (avisoProprio_) avisoProprio_->FechaComSinal(sinais_);
    Protegido([&] {
        AmbienteExecucao ambiente{estado_, *banco_, config_, *aviso_, *visao_, *sistema_, dependencias_.MontaScript};
        r = IniciaExecucao(ambiente);
        // The update is done, but its log did not open: shown as any error
        // is, while the window still closes as after a completed run.
        if (!r->ErroDoEditor.isEmpty()) aviso_->Erro(r->ErroDoEditor);
    });
    if (avisoProprio_) avisoProprio_->FechaComSinal(nullptr);
    sinais_->Arma();
    ReleVersao();
    return r;
}

void TFrmPrincipal::ReleVersao() {
    // The run has most likely changed the version: show what the database
    // says now. A run that lost or closed its connection leaves the label.
    if (!banco_->SQLConnection->Aberta()) return;
    LeVersaoBanco(estado_, *banco_->SQL);
    visao_->DefineVersao(estado_.sVersaoBanco);
}

void TFrmPrincipal::AoSinal(int sinal) {
    if (emExecucao_) {
        // Heard only after the run gave the signals back: close when it is over.
        if (!sinalPendente_) sinalPendente_ = sinal;
        return;
    }
    if (automatica_ && !automaticaFeita_) codigoSaida_ = StatusInterrompido;
    AvisaTerminal(tr("%1 received: no run was under way; the window closes.").arg(NomeSinal(sinal)));
    close();
}

bool TFrmPrincipal::FechaSeSinalizada(const std::optional<ResultadoExecucao> &r) {
    // A signal during the run stopped it (or came during its final box): the
    // program was asked to end, so the window does not wait for more. Only a
    // run that got to its statements, and so to the runner's handling, can
    // have heard one.
    const bool ouviu = r && !r->CaminhoLog.isEmpty();
    const int sinal = sinalPendente_ ? sinalPendente_ : ouviu ? SinalRecebido() : 0;
    if (sinal == 0) return false;
    sinalPendente_ = 0;
    AvisaTerminal(tr("%1 received during the run; the window closes.").arg(NomeSinal(sinal)));
    close();
    return true;
}

void TFrmPrincipal::btnExecutarClick() {
    if (emExecucao_) return;
    // The run replaces the script list and the log name that a run under way
    // still uses, so neither button may act until it is over.
    emExecucao_ = true;
    btnExecutar->setEnabled(false);
    btnFechar->setEnabled(false);
    const std::optional<ResultadoExecucao> r = Executa();
    emExecucao_ = false;
    btnExecutar->setEnabled(true);
    btnFechar->setEnabled(true);
    FechaSeSinalizada(r);
}

void TFrmPrincipal::btnFecharClick() { close(); }

void TFrmPrincipal::tmrExecutaAutomaticoTimer() {
    // Execute pressed before the first tick: the automatic run waits for that
    // run to end instead of starting inside it.
    if (emExecucao_) {
        tmrExecutaAutomatico->start();
        return;
    }
    btnExecutar->setEnabled(false);
    btnFechar->setEnabled(false);
    tmrExecutaAutomatico->stop();
    emExecucao_ = true;
    automaticaFeita_ = true;
    const std::optional<ResultadoExecucao> r = Executa();
    emExecucao_ = false;
    codigoSaida_ = r ? StatusDeSaida(*r) : 2;
    if (FechaSeSinalizada(r)) return;
    // After an error the window stays open, buttons off, for the operator to
    // read it; the close box still ends the program.
    if (r) close();
}

bool TFrmPrincipal::Protegido(const std::function<void()> &corpo) {
    try {
        corpo();
        return true;
    } catch (const std::exception &e) {
        aviso_->Erro(MensagemDe(e));
    }
    return false;
}

void TFrmPrincipal::showEvent(QShowEvent *evento) {
    QDialog::showEvent(evento);
    if (exibida_) return;
    exibida_ = true;
    // The window manager frames the window after it is mapped, and says so
    // in a property: no move or resize tells the widget. The first exposure
    // comes after it.
    if (windowHandle()) windowHandle()->installEventFilter(this);
    Protegido([this] { FormShow(); });
    // After the first connection: the database client takes the signals over
    // at its first attach.
    sinais_->Arma();
}

bool TFrmPrincipal::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == windowHandle() && evento->type() == QEvent::Expose) AjustaMoldura();
    return QDialog::eventFilter(objeto, evento);
}

void TFrmPrincipal::moveEvent(QMoveEvent *evento) {
    QDialog::moveEvent(evento);
    AjustaMoldura();
}

void TFrmPrincipal::AjustaMoldura() {
    // Keep the outer size, and the centring it was given, with the frame the
    // window really has.
    if (!exibida_ || MargensMoldura() == margensAplicadas_) return;
    AplicaTamanhoExterno(tamanhoExterno_);
    if (!centralizada_) return;
    Centraliza();
}

void TFrmPrincipal::closeEvent(QCloseEvent *evento) {
    // While a run is under way the close box is refused: the run still uses
    // the window's components.
    if (emExecucao_) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void TFrmPrincipal::keyPressEvent(QKeyEvent *evento) {
    // Escape would reject the dialog and end the program; the window only
    // closes by its Close button or its close box.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

QMargins TFrmPrincipal::MargensMoldura() const {
    // The native window asks the window manager; the widget's own frame
    // geometry is only brought up to date by a move or a resize.
    if (const QWindow *janela = windowHandle()) return janela->frameMargins();
    const QRect moldura = frameGeometry(), cliente = geometry();
    return {cliente.left() - moldura.left(), cliente.top() - moldura.top(), moldura.right() - cliente.right(),
            moldura.bottom() - cliente.bottom()};
}

void TFrmPrincipal::AplicaTamanhoExterno(QSize externo) {
    tamanhoExterno_ = externo;
    margensAplicadas_ = MargensMoldura();
    setFixedSize(externo.shrunkBy(margensAplicadas_));
}

void TFrmPrincipal::Centraliza() {
    QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->geometry();
    const QMargins margens = MargensMoldura();
    const QSize externo = size().grownBy(margens);
    const QPoint canto(area.left() + (area.width() - externo.width()) / 2,
                       area.top() + (area.height() - externo.height()) / 2);
    // The client area's own place: move() adds the frame the widget last
    // heard of, which may be none yet.
    setGeometry(QRect(canto + QPoint(margens.left(), margens.top()), size()));
    centralizada_ = true;
}

} // namespace qv
