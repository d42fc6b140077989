"""The drawing of the pages of the forms of return 390, shared by the layout
scripts of every design year: the page header, the sections of the paper
form (a shaded title band), rows with their text at the left and their
boxes in columns under bold headings, boxes with their caption over them,
and tick marks. Each box is written as its number, its frame and the value
box the window and the draft fill ("EtiImporte<n>", "EtiTexto<n>", ...).

`Formulario.avisos` lists the captions that do not fit their room as the
screen draws them (the print width and a margin for the screen's wider
small type), measured with the metric-compatible faces the program uses."""
import os
import struct

AZUL = "#1f4e79"
PREFIJOS = {"T": "EtiTexto", "F": "EtiFecha", "E": "EtiEntero", "N": "EtiNumero", "A": "EtiImporte"}
# The screen draws the small type a few per cent wider than print.
MARGEN_PANTALLA = 1.08
MM_POR_PUNTO = 25.4 / 72.0


def numero(tipo, n):
    """The number a box shows before it."""
    return f"[{n:02d}]" if tipo == "A" else f"{tipo}{n}"


def _metricas(ruta):
    """Advance widths of a TrueType face: (units per em, widths, glyph of a character)."""
    d = open(ruta, "rb").read()
    tablas = {}
    for i in range(struct.unpack(">H", d[4:6])[0]):
        etiqueta, _, desde, _ = struct.unpack(">4sIII", d[12 + 16 * i:28 + 16 * i])
        tablas[etiqueta.decode()] = desde
    em = struct.unpack(">H", d[tablas["head"] + 18:tablas["head"] + 20])[0]
    cuantos = struct.unpack(">H", d[tablas["hhea"] + 34:tablas["hhea"] + 36])[0]
    h = tablas["hmtx"]
    anchos = [struct.unpack(">H", d[h + 4 * i:h + 4 * i + 2])[0] for i in range(cuantos)]
    c = tablas["cmap"]
    sub = None
    for i in range(struct.unpack(">H", d[c + 2:c + 4])[0]):
        plataforma, codificacion, desde = struct.unpack(">HHI", d[c + 4 + 8 * i:c + 12 + 8 * i])
        if plataforma == 3 and codificacion == 1:
            sub = c + desde
    n = struct.unpack(">H", d[sub + 6:sub + 8])[0] // 2
    finales = struct.unpack(f">{n}H", d[sub + 14:sub + 14 + 2 * n])
    s = sub + 16 + 2 * n
    iniciales = struct.unpack(f">{n}H", d[s:s + 2 * n])
    deltas = struct.unpack(f">{n}h", d[s + 2 * n:s + 4 * n])
    r = s + 4 * n
    rangos = struct.unpack(f">{n}H", d[r:r + 2 * n])

    def glifo(codigo):
        for k in range(n):
            if iniciales[k] <= codigo <= finales[k]:
                if rangos[k] == 0:
                    return (codigo + deltas[k]) & 0xFFFF
                a = r + 2 * k + rangos[k] + 2 * (codigo - iniciales[k])
                g = struct.unpack(">H", d[a:a + 2])[0]
                return (g + deltas[k]) & 0xFFFF if g else 0
        return 0

    return em, anchos, glifo


_CARAS = {}


def ancho_texto(texto, puntos, negrita=False):
    """The width in millimetres of `texto` in Arial (Liberation Sans), or None
    where the face is not installed."""
    if negrita not in _CARAS:
        ruta = "/usr/share/fonts/truetype/liberation2/LiberationSans-" + ("Bold" if negrita else "Regular") + ".ttf"
        _CARAS[negrita] = _metricas(ruta) if os.path.exists(ruta) else None
    cara = _CARAS[negrita]
    if cara is None:
        return None
    em, anchos, glifo = cara
    unidades = sum(anchos[min(glifo(ord(ch)), len(anchos) - 1)] for ch in texto)
    return unidades / em * puntos * MM_POR_PUNTO


class Formulario:
    def __init__(self, diseno, informe):
        self.lineas = []
        self.diseno = diseno
        self.informe = informe
        self.avisos = []

    # The group the components written now belong to (None: none); a
    # window or draft shows or hides a group's components at once.
    grupo = None

    def o(self, s):
        if self.grupo and s.split(" ", 1)[0] in ("rotulo", "rectangulo", "texto"):
            cabeza, barra, cola = s.partition(" | ")
            s = f"{cabeza} grupo={self.grupo}{barra}{cola}"
        self.lineas.append(s)

    def secciones_de_grupos(self):
        """A named region ("Seccion" + group) over the components of each
        group of the page written last, so that a draft hides the group's
        frames and captions by that one name."""
        desde = max(i for i, l in enumerate(self.lineas) if l.startswith("pagina "))
        cajas = {}
        for l in self.lineas[desde + 1:]:
            campos = l.partition(" | ")[0].split()
            grupo = next((c[6:] for c in campos if c.startswith("grupo=")), None)
            if not grupo:
                continue
            x, y, ancho, alto = (float(v) for v in campos[2:6])
            a = cajas.get(grupo, (x, y, x + ancho, y + alto))
            cajas[grupo] = (min(a[0], x), min(a[1], y), max(a[2], x + ancho), max(a[3], y + alto))
        for grupo, (x0, y0, x1, y1) in cajas.items():
            self.lineas.append(f"seccion Seccion{grupo} {x0 - 0.2:.1f} {y0 - 0.2:.1f} {x1 - x0 + 0.4:.1f} "
                               f"{y1 - y0 + 0.4:.1f} grupo={grupo}")

    def rotulo(self, x, y, ancho, alto, puntos, texto, extra=""):
        """A fixed caption; warns when the screen cannot draw it whole."""
        medido = ancho_texto(texto, puntos, "negrita" in extra)
        if medido is not None and medido * MARGEN_PANTALLA > ancho + 0.25:
            self.avisos.append(f"{texto!r}: {medido * MARGEN_PANTALLA:.1f} mm en {ancho:.1f} mm")
        self.o(f"rotulo - {x:.1f} {y:.1f} {ancho:.1f} {alto:.1f} puntos={puntos}{extra} | {texto}")

    def cabecera(self, pagina, titulo, pie, borrador=False):
        """The page's header band: agency, tax, the page's part and the design."""
        o = self.o
        o(f"pagina {pagina} 210 297")
        o("jpeg Fondo 0 0 210 297")
        o("rectangulo - 10.0 8.0 190.0 22.0 grosor=0.4")
        o(f"rotulo - 12.0 9.0 40.0 6.0 puntos=11 negrita color={AZUL} | Agencia Tributaria")
        o("rotulo - 55.0 10.0 110.0 5.0 puntos=8 negrita alinear=centro | Impuesto sobre el Valor Añadido")
        o(f"rotulo - 55.0 15.0 110.0 5.0 puntos=8 negrita alinear=centro | Declaración-resumen anual. {titulo}")
        if pie:
            o(f"rotulo - 55.0 21.0 110.0 5.0 puntos=7 alinear=centro | {pie}")
        o("rotulo - 168.0 9.0 30.0 5.0 puntos=8 alinear=centro | Modelo")
        o(f"rotulo - 168.0 13.0 30.0 10.0 puntos=20 negrita alinear=centro color={AZUL} | 390")
        o(f"rotulo - 168.0 24.0 30.0 5.0 puntos=6.5 alinear=centro | {self.diseno}")
        if borrador:
            o("texto EtiBorrador 150.0 1.0 50.0 7.0 puntos=14 negrita alinear=derecha color=#c00000")

    def identificacion(self, nif, nombre):
        """The NIF and name of the declarant under the header, in the value
        boxes `nif` and `nombre` ("Eti..." names or the window's labels)."""
        o = self.o
        self.rotulo(12.0, 32.0, 10.0, 6.0, 7.5, "NIF")
        o("rectangulo - 22.0 32.0 35.0 6.0 relleno=#f7f7f7")
        o(f"texto {nif} 23.0 32.0 33.0 6.0 puntos=9 negrita")
        self.rotulo(60.0, 32.0, 25.0, 6.0, 7, "Apellidos y nombre")
        o("rectangulo - 86.0 32.0 112.0 6.0 relleno=#f7f7f7")
        o(f"texto {nombre} 87.0 32.0 110.0 6.0 puntos=9 negrita")

    def representante(self, y):
        """The natural person's identification the draft fills
        ("Eti...Fisicas": the person's own data, or a community's
        representative's), four fields to a row from `y`, each with its
        caption over it. Returns the top after the last row."""
        o = self.o
        campos = [("NIF", "NIF"), ("Nombre", "Apellidos y nombre"), ("TipoVia", "Tipo de vía"),
                  ("Direccion", "Nombre de la vía pública"), ("Numero", "Número"), ("Escalera", "Escalera"),
                  ("Piso", "Piso"), ("Puerta", "Puerta"), ("Telefono", "Teléfono"), ("Poblacion", "Municipio"),
                  ("Provincia", "Provincia"), ("Postal", "Código postal")]
        for i, (nombre, titulo) in enumerate(campos):
            x = 10.0 + (i % 4) * 47.5
            yy = y + (i // 4) * 9.0
            self.rotulo(x, yy - 3.0, 45.0, 3.0, 5, f"Persona física: {titulo.lower() if i else titulo}")
            o(f"rectangulo - {x:.1f} {yy:.1f} 45.5 6.0 relleno=#f7f7f7 grosor=0.2")
            o(f"texto Eti{nombre}Fisicas {x + 1:.1f} {yy:.1f} 43.5 6.0 puntos=7.5")
        return y + 27.0

    def seccion(self, y, titulo):
        """A section of the form: its shaded title band across the page."""
        self.o(f"rectangulo - 10.0 {y:.1f} 190.0 4.5 relleno=#dce6f0 grosor=0.3")
        self.o(f"rotulo - 12.0 {y:.1f} 186.0 4.5 puntos=7.5 negrita | {titulo}")
        return y + 5.5

    def caja(self, tipo, n, x, y, ancho, alto=5.0, marca=False, derecha=None, con_numero=True):
        """Box `n` of kind `tipo` at (x, y), its number in the 8 mm before it."""
        if con_numero:
            self.o(f"rotulo - {x - 8:.1f} {y:.1f} 7.5 {alto:.1f} puntos=5.5 alinear=derecha color={AZUL} | "
                   f"{numero(tipo, n)}")
        nombre = PREFIJOS[tipo] + str(n)
        if marca:
            self.o(f"rectangulo - {x:.1f} {y:.1f} {alto:.1f} {alto:.1f} relleno=#f7f7f7 grosor=0.2")
            self.o(f"texto {nombre} {x:.1f} {y - 0.3:.1f} {alto:.1f} {alto + 0.6:.1f} puntos=9 negrita alinear=centro")
            return
        self.o(f"rectangulo - {x:.1f} {y:.1f} {ancho:.1f} {alto:.1f} relleno=#f7f7f7 grosor=0.2")
        if derecha is None:
            derecha = tipo != "T"
        alinear = " alinear=derecha" if derecha else ""
        self.o(f"texto {nombre} {x + 0.8:.1f} {y:.1f} {ancho - 1.6:.1f} {alto:.1f} puntos=7.5{alinear}")

    def fila(self, y, texto, cajas, x0=12.0, puntos=6, alto=5.0):
        """A row of the form: its text at the left, then its boxes, each
        after its number: (kind, number, column) items, a column being (x,
        width). Returns the next row's top."""
        if texto:
            fin = min(x for _, _, (x, _) in cajas) - 8.5 if cajas else 198.0
            self.rotulo(x0, y, fin - x0, alto, puntos, texto)
        for tipo, n, (x, ancho) in cajas:
            self.caja(tipo, n, x, y, ancho, alto)
        return y + alto + 0.8

    def columnas(self, y, titulos, puntos=5.5):
        """Bold headings over the box columns: (text, column) items."""
        for texto, (x, ancho) in titulos:
            self.rotulo(x, y, ancho, 3.5, puntos, texto, " negrita alinear=centro")
        return y + 4.0

    def celda(self, tipo, n, texto, x, y, ancho, puntos=5.5):
        """A box with its caption over it (and over its number): the cell
        spans `ancho` from x, the number's 8 mm included."""
        self.rotulo(x, y - 3.3, ancho, 3.3, puntos, texto)
        self.caja(tipo, n, x + 8.0, y, ancho - 8.0)

    def celdas(self, y, items, columnas=4, x0=10.0, ancho_total=190.0, puntos=5.5):
        """Boxes with their captions over them, `columnas` to a row:
        (kind, number, caption) items. Returns the top after the last row."""
        ancho = ancho_total / columnas
        for i, (tipo, n, texto) in enumerate(items):
            self.celda(tipo, n, texto, x0 + (i % columnas) * ancho, y + 3.3 + 9.0 * (i // columnas), ancho - 2.0,
                       puntos)
        return y + 9.0 * ((len(items) + columnas - 1) // columnas) + 0.5

    def marca(self, tipo, n, texto, x, y, ancho=60.0, puntos=6):
        """A tick box, its number before it and its text after it."""
        self.caja(tipo, n, x, y, 4.5, 4.5, marca=True)
        self.rotulo(x + 5.5, y, ancho, 4.5, puntos, texto)

    def escribir(self, proyecto, comentario):
        destino = os.path.join(os.path.dirname(__file__), "..", "..", "install", "VIRADI", "MODELOS", proyecto,
                               proyecto + ".MAQ")
        cabeza = [f"# {linea}" for linea in comentario] + [f"informe {self.informe}"]
        with open(destino, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(cabeza + self.lineas) + "\n")
        for aviso in self.avisos:
            print(f"{proyecto}: no cabe en pantalla {aviso}")


# --- A page laid out in the sections of the form ------------------------------------
COLUMNA_BASE, COLUMNA_CUOTA = (118.0, 34.0), (164.0, 34.0)
# The columns of the settlement rows: a caption "<row>: <column>" puts the
# box in the row's base or quota column.
LIQUIDACION = [("Base imponible", ("base", "total bases"), COLUMNA_BASE),
               ("Cuota", ("cuota", "cuota deducible", "total cuotas"), COLUMNA_CUOTA)]
# The module rows of an activity of the simplified regime.
MODULOS = [("Unidades", ("unidades",), COLUMNA_BASE), ("Cuota devengada", ("cuota",), COLUMNA_CUOTA)]
# The agricultural activities of the simplified regime.
AGRICOLAS = [("Clave", ("clave",), (44.0, 10.0)), ("Volumen de ingresos", ("volumen de ingresos",), (62.0, 24.0)),
             ("Índice de cuota", ("índice de cuota",), (94.0, 14.0)),
             ("Cuota devengada", ("cuota devengada",), (116.0, 24.0)),
             ("Cuotas soportadas", ("cuotas soportadas",), (148.0, 20.0)),
             ("Cuota de la actividad", ("cuota de la actividad",), (176.0, 22.0))]
# The pro-rata rows.
PRORRATAS = [("Actividad", ("actividad",), (34.0, 52.0)), ("Código", ("código",), (96.0, 10.0)),
             ("Importe de las operaciones", ("importe de las operaciones",), (114.0, 26.0)),
             ("Con derecho a deducción", ("con derecho a deducción",), (148.0, 24.0)),
             ("Tipo", ("tipo",), (180.0, 4.0)), ("% prorrata", ("porcentaje",), (192.0, 6.0))]


FILAS_POR_ENCABEZADO = 16


def _en_tabla(texto, tabla):
    fila, _, columna = texto.rpartition(": ")
    if fila:
        for j, (_, sufijos, _) in enumerate(tabla):
            if columna in sufijos:
                # The totals of a group have a row of their own.
                if columna.startswith("total "):
                    fila = f"Total {fila[0].lower()}{fila[1:]}"
                return fila, j
    return None, None


def disponer(f, y, items, rotulos, secciones, marcas=(), columnas=4, fin=290.0, alto=5.0, grupos_casillas=None):
    """Lays the boxes `items` ((kind, number) in any order) out in the
    sections of the form. `secciones` are (title, caption prefixes[, table])
    in the form's order; each box goes to the section of the longest prefix
    its caption (from `rotulos`, keyed by (kind, number)) starts with. In a
    section, the boxes captioned "<row>: <column>" of one of the table's
    columns (the settlement's base and quota unless told) are the rows of the
    table under its bold headings, the other amounts rows of the last column
    with their whole caption (or cells where the section's fourth item is
    true), and the other boxes captioned cells, `columnas` to a row (or the
    section's fifth item; tick boxes in `marcas` with their text after
    them). Rows and cells follow the order the captions were written in
    `rotulos`; `alto` is the height of a row's boxes; `grupos_casillas` names the
    group of some boxes (a section whose boxes are all of one group is of
    that group, its title band too). Returns the top after
    the last section."""
    orden = {clave: i for i, clave in enumerate(rotulos)}
    columnas_pagina = columnas
    grupos = [[] for _ in secciones]
    sueltas = []
    rotulos = dict(rotulos)
    for item in items:
        texto = rotulos.get(item, "")
        mejor, largo = None, -1
        for i, seccion in enumerate(secciones):
            for p in seccion[1]:
                if texto.startswith(p) and len(p) > largo:
                    mejor, largo = i, len(p)
        (grupos[mejor] if mejor is not None else sueltas).append(item)
        # What the section's title says is not repeated: "Actividad 1,
        # módulo 2: ..." reads "Módulo 2: ..." under "... actividad 1".
        if mejor is not None and texto[largo:largo + 2] in (", ", ": ") and \
                texto[:largo].lower() in secciones[mejor][0].lower():
            resto = texto[largo + 2:]
            rotulos[item] = resto[:1].upper() + resto[1:]
    secciones = list(secciones)
    if sueltas:
        print(f"{f.diseno}: casillas sin sección {sueltas}")
        grupos.append(sueltas)
        secciones.append(("Otras casillas", []))
    for seccion, grupo in zip(secciones, grupos):
        if not grupo:
            continue
        tabla = seccion[2] if len(seccion) > 2 and seccion[2] else LIQUIDACION
        sueltas_en_celdas = len(seccion) > 3 and seccion[3]
        grupo.sort(key=lambda c: orden.get(c, len(orden)))
        filas, celdas, lineas = {}, [], []
        for item in grupo:
            fila, columna = _en_tabla(rotulos.get(item, ""), tabla)
            if fila is not None:
                if fila not in filas:
                    filas[fila] = [None] * len(tabla)
                    lineas.append((orden.get(item, 0), fila, filas[fila]))
                filas[fila][columna] = item
            elif item[0] == "A" and not sueltas_en_celdas:
                lineas.append((orden.get(item, 0), rotulos.get(item, ""), [None] * (len(tabla) - 1) + [item]))
            else:
                celdas.append(item)
        de_grupo = {(grupos_casillas or {}).get(c) for c in grupo}
        f.grupo = de_grupo.pop() if len(de_grupo) == 1 else None
        y = f.seccion(y, seccion[0])
        # The quotas of the deductions are the deductible ones.
        titulos = {"Cuota": "Cuota deducible"} if any(rotulos.get(c, "").endswith(": cuota deducible")
                                                      for c in grupo) else {}
        if lineas:
            for k, (_, fila, cajas) in enumerate(sorted(lineas, key=lambda t: t[0])):
                # The headings again every so many rows: a column's heading
                # names its boxes only so far down.
                if filas and k % FILAS_POR_ENCABEZADO == 0:
                    y = f.columnas(y, [(titulos.get(t, t), (x - 8.0, a + 8.0)) for t, _, (x, a) in tabla])
                y = f.fila(y, fila, [(c[0], c[1], col) for c, (_, _, col) in zip(cajas, tabla) if c], alto=alto)
            y += 0.5
        if celdas:
            columnas = seccion[4] if len(seccion) > 4 else columnas_pagina
            ancho = 190.0 / columnas
            for i, item in enumerate(celdas):
                x = 10.0 + (i % columnas) * ancho
                yy = y + 3.3 + 9.0 * (i // columnas)
                texto = rotulos.get(item, "")
                seccion_grupo = f.grupo
                f.grupo = (grupos_casillas or {}).get(item, seccion_grupo)
                if item[0] == "T" and item[1] in marcas:
                    f.marca(item[0], item[1], texto, x + 8.0, yy + 0.3, ancho - 16.0, puntos=5.5)
                else:
                    f.celda(item[0], item[1], texto, x, yy, ancho - 2.0)
                f.grupo = seccion_grupo
            y += 9.0 * ((len(celdas) + columnas - 1) // columnas) + 0.5
        f.grupo = None
        y += 0.5
    if y > fin:
        print(f"{f.diseno}: la página {f.lineas and [l for l in f.lineas if l.startswith('pagina ')][-1]} acaba en {y:.1f} mm")
    return y
