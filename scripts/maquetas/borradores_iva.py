#!/usr/bin/env python3
"""Writes the layouts of the one-page drafts of the VAT returns: 303 before
2014 (MODELO303), 308 (MODELO308), 309 (MODELO309), 311 (MODELO311_13), 370
(MODELO370_2) and 371 (MODELO371_2), under install/VIRADI/MODELOS. Each page
is drawn from these frames, box numbers and captions when no page image is
installed. Run it again after changing a design below."""
import os

AZUL = "#1f4e79"
RAIZ = os.path.join(os.path.dirname(__file__), "..", "..", "install", "VIRADI", "MODELOS")


class Pagina:
    def __init__(self):
        self.l = []

    def o(self, s):
        self.l.append(s)

    def cabecera(self, modelo, titulo, subtitulo, borrador):
        o = self.o
        o("jpeg Fondo 0 0 210 297")
        o("rectangulo - 10.0 8.0 190.0 22.0 grosor=0.4")
        o(f"rotulo - 12.0 9.0 40.0 6.0 puntos=11 negrita color={AZUL} | Agencia Tributaria")
        o(f"rotulo - 55.0 10.0 110.0 5.0 puntos=8 negrita alinear=centro | {titulo}")
        o(f"rotulo - 55.0 15.0 110.0 5.0 puntos=8 negrita alinear=centro | {subtitulo}")
        o("rotulo - 168.0 9.0 30.0 5.0 puntos=8 alinear=centro | Modelo")
        o(f"rotulo - 168.0 13.0 30.0 10.0 puntos=20 negrita alinear=centro color={AZUL} | {modelo}")
        if borrador:
            o("texto EtiBorrador 150.0 1.0 50.0 7.0 puntos=14 negrita alinear=derecha color=#c00000")
        self.texto("EtiNif", "NIF", 12, 33, 45)
        self.texto("EtiNombre", "Apellidos y nombre o razón social", 60, 33, 138)
        self.texto("EtiEjercicio", "Ejercicio", 12, 43, 20)
        self.texto("EtiPeriodo", "Período", 36, 43, 14)

    def domicilio(self, y=53):
        self.seccion(y, "Delegación y domicilio", 36)
        self.texto("EtiDelegacion", "Delegación", 12, y + 10, 60)
        self.texto("EtiAdministracion", "Administración", 76, y + 10, 60)
        self.texto("EtiCodigo", "Código", 140, y + 10, 18)
        self.texto("EtiVia", "Vía", 162, y + 10, 10)
        self.texto("EtiPostal", "C. postal", 12, y + 28, 18)
        self.texto("EtiDomicilio", "Domicilio", 12, y + 19, 60)
        self.texto("EtiNumero", "Núm.", 76, y + 19, 10)
        self.texto("EtiEscalera", "Esc.", 90, y + 19, 8)
        self.texto("EtiPiso", "Piso", 102, y + 19, 8)
        self.texto("EtiPuerta", "Pta.", 114, y + 19, 8)
        self.texto("EtiTelefono", "Teléfono", 126, y + 19, 30)
        self.texto("EtiMunicipio", "Municipio", 160, y + 19, 38)
        self.texto("EtiProvincia", "Provincia", 176, y + 10, 22)
        return y + 39

    def seccion(self, y, texto, alto):
        self.o(f"rectangulo - 10.0 {y:.1f} 190.0 {alto:.1f} grosor=0.3")
        self.o(f"rectangulo - 10.0 {y:.1f} 190.0 5.0 relleno=#dce6f0 grosor=0.3")
        self.o(f"rotulo - 12.0 {y:.1f} 186.0 5.0 puntos=8 negrita | {texto}")

    def texto(self, nombre, titulo, x, y, ancho, derecha=False):
        """A value box with its caption above it."""
        self.o(f"rotulo - {x:.1f} {y - 3.2:.1f} {max(ancho, 20):.1f} 3.5 puntos=5.5 | {titulo}")
        self.o(f"rectangulo - {x:.1f} {y:.1f} {ancho:.1f} 5.5 relleno=#f7f7f7 grosor=0.2")
        alinear = " alinear=derecha" if derecha else ""
        self.o(f"texto {nombre} {x + 0.8:.1f} {y:.1f} {ancho - 1.6:.1f} 5.5 puntos=8{alinear}")

    def marca(self, nombre, titulo, x, y):
        self.o(f"rectangulo - {x:.1f} {y:.1f} 5.0 5.0 relleno=#f7f7f7 grosor=0.2")
        self.o(f"texto {nombre} {x:.1f} {y - 0.3:.1f} 5.0 5.6 puntos=9 negrita alinear=centro")
        self.o(f"rotulo - {x + 6:.1f} {y:.1f} 40.0 5.0 puntos=6.5 | {titulo}")

    def importes(self, nombres, y, columnas=4, titulo=None):
        """A grid of amounts: each (label, caption) in `columnas` columns."""
        ancho = 186.0 / columnas
        for i, (nombre, rotulo) in enumerate(nombres):
            x = 12 + ancho * (i % columnas)
            self.texto(nombre, rotulo, x, y + 9 * (i // columnas), ancho - 6, derecha=True)
        return y + 9 * ((len(nombres) + columnas - 1) // columnas)

    def escribir(self, proyecto, informe, cabecera_texto):
        carpeta = os.path.join(RAIZ, proyecto)
        os.makedirs(carpeta, exist_ok=True)
        with open(os.path.join(carpeta, proyecto + ".MAQ"), "w", encoding="utf-8", newline="\n") as f:
            f.write(f"# Layout of the draft {informe} (project {proyecto}): {cabecera_texto}\n")
            f.write("# Written by scripts/maquetas/borradores_iva.py.\n")
            f.write(f"informe {informe}\npagina Pagina1 210 297\n" + "\n".join(self.l) + "\n")


def casillas(numeros, prefijo="EtiCasilla"):
    return [(f"{prefijo}{n}", f"[{n:02d}]") for n in numeros]


def resultado(p, y, devolver, ccc2=False, sin_actividad=True, compensar=True):
    p.seccion(y, "Resultado", 46 if devolver else 37)
    y += 9
    if compensar:
        p.texto("EtiACompensar", "A compensar", 12, y, 40, True)
    if sin_actividad:
        p.marca("EtiSinActividad", "Sin actividad", 60, y)
    p.texto("EtiAIngresar", "A ingresar", 110, y, 40, True)
    p.marca("EtiEfectivo", "Efectivo", 156, y)
    y += 9
    p.marca("EtiAdeudo", "Adeudo en cuenta", 12, y)
    p.texto("EtiCCC", "Cuenta (IBAN)", 60, y, 80)
    if devolver:
        y += 9
        p.texto("EtiADevolver", "A devolver", 12, y, 40, True)
        if ccc2:
            p.texto("EtiCCC2", "Cuenta de devolución", 60, y, 80)
    y += 9
    p.marca("EtiComplementaria", "Complementaria", 12, y)
    p.texto("EtiJustificante", "Justificante anterior", 60, y, 50)
    return y + 10


def actividades(p, y):
    p.seccion(y, "Actividades", 33)
    for j in range(1, 4):
        p.texto(f"EtiEpigrafe{j}", "Epígrafe", 12, y + 9 * j - 1, 20)
        p.texto(f"EtiActividad{j}", "Actividad", 36, y + 9 * j - 1, 100)
    return y + 36


# --- 303 before 2014 ---------------------------------------------------------------
p = Pagina()
p.cabecera("303", "Impuesto sobre el Valor Añadido", "Autoliquidación (diseño anterior a 2014)", True)
p.marca("EtiSi", "Devolución mensual: Sí", 70, 43)
p.marca("EtiNo", "No", 120, 43)
p.seccion(53, "Liquidación", 152)
filas = []
for n in range(1, 49):
    filas.append((f"EtiCasilla{n}", f"[{n:02d}]"))
y = p.importes(filas, 62, 6)
y = resultado(p, 210, True)
p.texto("EtiCCCDevolver", "Cuenta de devolución", 110, 228, 88)
p.texto("EtiLugarFecha", "Lugar y fecha", 12, y + 4, 120)
p.escribir("MODELO303", "Modelo303", "return 303 before 2014, one page")

# --- 308 ---------------------------------------------------------------------------
p = Pagina()
p.cabecera("308", "Impuesto sobre el Valor Añadido", "Solicitud de devolución", False)
p.seccion(53, "Datos de la solicitud", 70)
for j in range(1, 15):
    p.texto(f"EtiTexto{j}", f"Texto {j}", 12 + 93 * ((j - 1) % 2), 62 + 9 * ((j - 1) // 2), 87)
p.texto("EtiEslora", "Eslora", 12, 130, 30, True)
p.texto("EtiPeso", "Peso", 50, 130, 30, True)
p.texto("EtiFabricacion", "Año de fabricación", 88, 130, 30)
p.seccion(140, "Liquidación", 50)
p.importes(casillas(range(1, 21)), 149, 5)
p.texto("EtiImporte", "Importe a devolver", 12, 200, 40, True)
p.texto("EtiCCC", "Cuenta (IBAN)", 60, 200, 100)
p.texto("EtiFecha", "Lugar y fecha", 12, 212, 120)
p.escribir("MODELO308", "Modelo308", "return 308, one page")

# --- 309 ---------------------------------------------------------------------------
p = Pagina()
p.cabecera("309", "Impuesto sobre el Valor Añadido", "Declaración-liquidación no periódica", False)
y = p.domicilio()
p.seccion(y, "Datos", 62)
for j in range(1, 15):
    p.texto(f"EtiTexto{j}", f"Texto {j}", 12 + 93 * ((j - 1) % 2), y + 9 + 7 * ((j - 1) // 2), 87)
y += 62
for j in range(1, 13):
    p.marca(f"EtiCheck{j}", f"Casilla {j}", 12 + 31 * ((j - 1) % 6), y + 3 + 7 * ((j - 1) // 6))
for j in range(1, 4):
    p.texto(f"EtiEntero{j}", f"Dato {j}", 12 + 40 * (j - 1), y + 21, 30)
y += 29
p.seccion(y, "Liquidación", 60)
y = p.importes(casillas(range(1, 25)), y + 9, 6)
y = resultado(p, y + 8, False, sin_actividad=False, compensar=False)
p.texto("EtiFecha", "Fecha", 12, y + 4, 60)
p.escribir("MODELO309", "Modelo309", "return 309, one page")

# --- 311 ---------------------------------------------------------------------------
p = Pagina()
p.cabecera("311", "Impuesto sobre el Valor Añadido", "Régimen simplificado. Declaración final", True)
y = p.domicilio()
y = actividades(p, y)
p.seccion(y, "Cuotas", 22)
p.importes(casillas(range(1, 7), "EtiCuota"), y + 9, 6)
y += 24
p.seccion(y, "Liquidación", 42)
p.importes(casillas(range(1, 17)), y + 9, 6)
y = resultado(p, y + 44, True)
p.escribir("MODELO311_13", "Modelo311_13", "return 311, one page")

# --- 370 and 371 -------------------------------------------------------------------
for modelo, proyecto, ultima, devolver in (("370", "MODELO370_2", 27, False), ("371", "MODELO371_2", 32, True)):
    p = Pagina()
    p.cabecera(modelo, "Impuesto sobre el Valor Añadido", "Régimen simplificado. Declaración-liquidación", False)
    y = p.domicilio()
    y = actividades(p, y)
    p.seccion(y, "Ingresos", 20)
    p.importes(casillas(range(1, 7), "EtiIngresos"), y + 9, 6)
    y += 22
    p.seccion(y, "Liquidación", 100)
    filas = []
    for i in range(1, 7):
        filas += [(f"EtiBase{i}", f"Base {i}"), (f"EtiPorcentaje{i}", "%"), (f"EtiCasilla{i}", f"[{i:02d}]")]
    filas.append(("EtiBase7", "Base 7"))
    filas += casillas(range(7, ultima + 1))
    y = p.importes(filas, y + 9, 6)
    resultado(p, max(y + 4, 200), devolver, ccc2=devolver)
    p.escribir(proyecto, "Modelo" + modelo, f"return {modelo}, one page")
