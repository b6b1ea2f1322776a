/*
 * Builds the help and version texts from each command's own name, description, usage words and
 * options. usoDe makes the usage line, nombresDe and listaDeOpciones turn parser options into
 * rows, and columnas lays rows out in a fixed left column with the right text wrapped by
 * renglones. AyudaGeneral and AyudaDelComando differ only in the rows they gather and the
 * paragraphs they append. Options flagged HiddenFromHelp are left out of every list.
 */
#include "AyudaComandos.h"

#include "CreadorBase.h"

namespace {

// Appended only to the general help, while the exit codes close both the general help and each
// command's help.
const char* kReglaConexion =
    "La conexión se toma de --conexion, de CHEQUERAS_CONEXION o, si no, de la base de demostración\n"
    "(usuario ADMIN). En SQLite la contraseña es la de @Password= o se pide en la terminal.\n";
const char* kCodigosSalida =
    "Salida: 0 hecho, 1 rehusado, 2 uso incorrecto, 3 sin conexión o ingreso rechazado.\n";
// the left column of the option and command lists; a longer name puts its text on the next line
constexpr qsizetype kColumna = 26;
// Full width a help line may reach: after the 28-character indent the wrapped text gets 72
// characters per line.
constexpr qsizetype kAncho = 100;

// Without a command it shows generic placeholders; with one, its name, an [OPCIONES] marker only
// when it declares options, and its argument words as the command spells them.
QString usoDe(const Comando* comando) {
    QString uso = QStringLiteral("Uso: chequeras [--conexion PARAMETROS] ");
    if (!comando) return uso + QStringLiteral("[COMANDO] [OPCIONES] [ARGUMENTOS]");
    uso += comando->nombre();
    if (!comando->opciones().isEmpty()) uso += QStringLiteral(" [OPCIONES]");
    if (!comando->argumentos().isEmpty()) uso += u' ' + comando->argumentos();
    return uso;
}

// One-letter names get one dash and longer ones two, so the help option reads "-h, --help,
// --ayuda"; a value name follows after a space, as in "--conexion PARAMETROS".
QString nombresDe(const QCommandLineOption& opcion) {
    QStringList nombres;
    for (const QString& n : opcion.names())
        nombres << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    QString texto = nombres.join(QStringLiteral(", "));
    if (!opcion.valueName().isEmpty()) texto += u' ' + opcion.valueName();
    return texto;
}

// The words of a text in lines of at most `ancho` characters (a longer word alone on its line).
QStringList renglones(const QString& texto, qsizetype ancho) {
    QStringList lineas;
    QString linea;
    for (const QString& palabra : texto.split(u' ', Qt::SkipEmptyParts)) {
        // A line is closed only when it already holds a word, so an over-long word still lands
        // alone on a line. With ancho 10, "uno dos tres" gives "uno dos" (7) and then "tres",
        // since 7+1+4 is 12.
        if (!linea.isEmpty() && linea.size() + 1 + palabra.size() > ancho) {
            lineas << linea;
            linea.clear();
        }
        linea += (linea.isEmpty() ? QString() : QStringLiteral(" ")) + palabra;
    }
    // The last partial line is kept; an empty or all-space text yields no lines.
    if (!linea.isEmpty()) lineas << linea;
    return lineas;
}

// "  left   text" lines, the texts lined up in one column and wrapped before the help's width.
QString columnas(const QList<std::pair<QString, QString>>& filas) {
    const QString sangria(kColumna + 2, u' ');
    QString texto;
    for (const auto& [izquierda, derecha] : filas) {
        texto += QStringLiteral("  ") + izquierda;
        // A 25-character name plus its two-space indent is 27, past the column of 26, so its text
        // starts on the next line; a 10-character name is padded with 16 spaces, and both texts
        // start at character 28.
        if (izquierda.size() + 2 > kColumna)
            texto += u'\n' + sangria;
        else
            texto += QString(kColumna - izquierda.size(), u' ');
        // Continuation lines are joined with a newline plus the same indent, and every row ends in
        // a newline.
        texto += renglones(derecha, kAncho - sangria.size()).join(u'\n' + sangria) + u'\n';
    }
    return texto;
}

QString listaDeOpciones(const QList<QCommandLineOption>& opciones) {
    QList<std::pair<QString, QString>> filas;
    for (const QCommandLineOption& o : opciones)
        if (!(o.flags() & QCommandLineOption::HiddenFromHelp)) filas.append({nombresDe(o), o.description()});
    return columnas(filas);
}

} // namespace

QList<QCommandLineOption> OpcionesGenerales() {
    return {QCommandLineOption(QStringLiteral("conexion"),
                               QStringLiteral("la conexión: \"@Server=...; @DbName=...; @Usuario=...; "
                                              "@Password=...;\""),
                               QStringLiteral("PARAMETROS")),
            QCommandLineOption({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("ayuda")},
                               QStringLiteral("muestra la ayuda (después de un comando, la de ese comando)")),
            QCommandLineOption(QStringLiteral("version"), QStringLiteral("muestra la versión del programa"))};
}

QString LineaDeUso(const Comando* comando) {
    return usoDe(comando) + QStringLiteral("  (ayuda: chequeras ") +
           (comando ? comando->nombre() + u' ' : QString()) + QStringLiteral("--help)");
}

// Commands appear in the vector's order, laid out in the same columns as the options.
QString AyudaGeneral(const std::vector<std::unique_ptr<Comando>>& comandos) {
    QList<std::pair<QString, QString>> lista;
    for (const auto& c : comandos)
        lista.append({c->nombre(), c->descripcion()});
    return usoDe(nullptr) + QStringLiteral("\n\nOpciones generales:\n") +
           listaDeOpciones(OpcionesGenerales()) + QStringLiteral("\nComandos:\n") + columnas(lista) + u'\n' +
           QString::fromUtf8(kReglaConexion) + QString::fromUtf8(kCodigosSalida) +
           QStringLiteral("La ayuda de un comando: chequeras COMANDO --help\n");
}

// The command's own options section appears only when it declares some; the general options and
// the exit codes always follow.
QString AyudaDelComando(const Comando& comando) {
    QString texto = usoDe(&comando) + u'\n' + comando.descripcion() + u'\n';
    if (!comando.opciones().isEmpty())
        texto += QStringLiteral("\nOpciones:\n") + listaDeOpciones(comando.opciones());
    texto += QStringLiteral("\nOpciones generales:\n") + listaDeOpciones(OpcionesGenerales());
    if (!comando.ayuda().isEmpty()) texto += u'\n' + comando.ayuda();
    return texto + u'\n' + QString::fromUtf8(kCodigosSalida);
}

QString TextoVersion() {
    return QStringLiteral("chequeras %1 (esquema de la base: versión %2)\n")
        .arg(QStringLiteral(CHEQUERAS_VERSION))
        .arg(CreadorBase::VersionPrograma);
}
