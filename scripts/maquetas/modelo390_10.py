#!/usr/bin/env python3
"""Writes the layouts of the draft and form of return 390 for the designs of
2010-2011 and 2012-2013 (install/VIRADI/MODELOS/MODELO390_10/MODELO390_10.MAQ
and MODELO390_12/MODELO390_12.MAQ): the nine pages of each form, each a grid
of its boxes with their numbers, in the names the draft fills
("EtiTexto<n>", "EtiFecha<n>", "EtiNumero<n>", "EtiImporte<n>") and over
which the windows place their controls. Run it again after changing the
lists below; they are the pages of returns/vat390/NucleoModelo390_10.cpp."""
import os

import rotulos390

AZUL = "#1f4e79"


def rango(a, b):
    return list(range(a, b + 1))


def A(*rangos):
    return [("A", n) for r in rangos for n in r]


def T(*rangos):
    return [("T", n) for r in rangos for n in r]


def N(*rangos):
    return [("N", n) for r in rangos for n in r]


def F(*rangos):
    return [("F", n) for r in rangos for n in r]


TEXTOS1 = {
    1: "Registro de devolución mensual", 2: "Declaración sustitutiva", 3: "Declaración anterior",
    4: "Actividad principal", 10: "Clave actividad principal", 16: "Epígrafe actividad principal",
    22: "Operaciones con terceros", 23: "NIF declaración conjunta", 24: "Nombre declaración conjunta",
    25: "Representante 1", 26: "NIF representante 1", 27: "Notaría 1",
    28: "Representante 2", 29: "NIF representante 2", 30: "Notaría 2",
    31: "Representante 3", 32: "NIF representante 3", 33: "Notaría 3",
    34: "Concurso de acreedores noviembre-diciembre", 35: "Concurso en el último periodo",
    82: "Opción art. 6.5: Sí", 83: "No", 84: "NIF entidad dominante", 85: "Grupo de entidades",
    86: "Dominante", 87: "Dependiente", 88: "Número de grupo", 89: "Última autoliquidación: Sí",
    90: "No",
}
for k in range(5, 10):
    TEXTOS1[k] = f"Otra actividad {k - 4}"
for k in range(11, 16):
    TEXTOS1[k] = f"Clave otra actividad {k - 10}"
for k in range(17, 22):
    TEXTOS1[k] = f"Epígrafe otra actividad {k - 16}"

DISENOS = {
    "MODELO390_10": {
        "titulo": "Diseño 2010-2011",
        "rotulos1": [("NIFBis", "NIF"), ("FechaLarga", "Fecha del modelo"), ("PoblacionJuridicas", "Población")],
        "marcas": {1, 2, 22, 82, 83, 85, 86, 87, 89, 90},
        "paginas": [
            ("Identificación", T(rango(1, 33), rango(82, 90)) + F(rango(1, 3))),
            ("Régimen general: IVA devengado", A(rango(1, 14), rango(21, 47), rango(500, 505), rango(527, 554))),
            ("Régimen general: IVA deducible (1)", A(rango(48, 53), rango(190, 207), rango(506, 521), rango(555, 574))),
            ("Régimen general: IVA deducible (2)", A(rango(54, 65), rango(208, 225), [522], rango(575, 598))),
            ("Régimen simplificado (A)", T(rango(73, 74)) + N(rango(6, 23)) + A(rango(633, 658))),
            ("Régimen simplificado (B)", T(rango(75, 81)) + N(rango(24, 46)) + A(rango(74, 83), rango(659, 704))),
            ("Resultado de las liquidaciones", N(rango(1, 5)) + A(rango(84, 86), rango(92, 108), [110, 112],
                                                                   rango(227, 228), [524, 605])),
            ("Operaciones específicas y prorratas", T(rango(46, 50), rango(55, 59), rango(64, 68)) + N(rango(47, 51))
             + A([109, 111, 113], rango(115, 116), rango(230, 232), [523], rango(906, 909), rango(927, 929), [934])),
            ("IVA deducible por grupos", A(rango(139, 189))),
        ],
    },
    "MODELO390_12": {
        "titulo": "Diseño 2012-2013",
        "rotulos1": [("FechaFisicas", "Fecha (persona física)"), ("FechaJuridicas", "Fecha (persona jurídica)"),
                     ("PoblacionJuridicas", "Población")],
        "acreedores": True,
        "marcas": {1, 2, 22, 34, 35, 82, 83, 85, 86, 87, 89, 90},
        "paginas": [
            ("Identificación", T(rango(1, 35), rango(82, 90)) + F(rango(1, 3))),
            ("Régimen general: IVA devengado", A(rango(1, 14), rango(21, 47), rango(500, 505), rango(527, 554),
                                                 rango(599, 602))),
            ("Régimen general: IVA deducible (1)", A(rango(48, 53), rango(190, 207), rango(506, 521), rango(555, 574),
                                                     rango(603, 622))),
            ("Régimen general: IVA deducible (2)", A(rango(54, 65), rango(208, 225), [522], rango(575, 598),
                                                     rango(623, 639))),
            ("Régimen simplificado (A)", T(rango(73, 74)) + N(rango(6, 23)) + A(rango(643, 658), rango(733, 742))),
            ("Régimen simplificado (B)", T(rango(75, 81)) + N(rango(24, 46)) + A(rango(74, 83), rango(659, 704))),
            ("Resultado de las liquidaciones", N(rango(1, 5)) + A(rango(84, 86), rango(92, 108), [110, 112],
                                                                   rango(227, 228), [524, 999])),
            ("Operaciones específicas y prorratas", T(rango(46, 50), rango(55, 59), rango(64, 68)) + N(rango(47, 51))
             + A([109, 111, 113], rango(115, 116), rango(230, 232), [523], rango(906, 909), rango(927, 929), [934])),
            ("IVA deducible por grupos", A(rango(139, 189), rango(640, 642))),
        ],
    },
}


# --- Captions of the boxes of each design (short forms of the form's rows) ----------
def rotulos_diseno(proyecto):
    R = {}

    def par(base, cuota, texto):
        R[("A", base)] = f"{texto}: base"
        R[("A", cuota)] = f"{texto}: cuota"

    if proyecto == "MODELO390_10":
        tipos = ["4 %", "7 %", "8 %", "16 %", "18 %"]
        recargo = [(35, "0,5 %"), (37, "1 %"), (39, "4 %"), (41, "1,75 %")]
    else:
        tipos = ["4 %", "10 %", "8 %", "21 %", "18 %"]
        recargo = [(35, "0,5 %"), (37, "1 %"), (39, "4 %"), (599, "1,4 %"), (601, "5,2 %"), (41, "1,75 %")]
    devengado = [("Régimen ordinario", [(1, 2), (3, 4), (527, 528), (5, 6), (529, 530)]),
                 ("Operaciones intragrupo", [(500, 501), (502, 503), (531, 532), (504, 505), (533, 534)]),
                 ("Bienes usados", [(7, 8), (9, 10), (535, 536), (11, 12), (537, 538)]),
                 ("Adq. intracomunitarias de bienes", [(21, 22), (23, 24), (541, 542), (25, 26), (543, 544)]),
                 ("Adq. intracomunitarias de servicios", [(545, 546), (547, 548), (549, 550), (551, 552), (553, 554)])]
    for texto, pares in devengado:
        for tipo, (b, c) in zip(tipos, pares):
            par(b, c, f"{texto} {tipo}")
    par(13, 14, f"Agencias de viajes {tipos[3]}")
    par(539, 540, f"Agencias de viajes {tipos[4]}")
    par(27, 28, "Inversión del sujeto pasivo")
    par(29, 30, "Modificación de bases y cuotas")
    par(31, 32, "Modificación de bases y cuotas (concurso)")
    par(33, 34, "Total")
    for b, tipo in recargo:
        par(b, b + 1, f"Recargo de equivalencia {tipo}")
    par(43, 44, "Modificación de recargo")
    par(45, 46, "Modificación de recargo (concurso)")
    R[("A", 47)] = "Total cuotas devengadas"
    grupos = [("Interiores corrientes", [190, 192, 555, 603, 194, 557, 605], (48, 49)),
              ("Intragrupo corrientes", [506, 508, 559, 607, 510, 561, 609], (512, 513)),
              ("Interiores bienes de inversión", [196, 198, 563, 611, 200, 565, 613], (50, 51)),
              ("Intragrupo bienes de inversión", [514, 516, 567, 615, 518, 569, 617], (520, 521)),
              ("Importaciones corrientes", [202, 204, 571, 619, 206, 573, 621], (52, 53)),
              ("Importaciones bienes de inversión", [208, 210, 575, 623, 212, 577, 625], (54, 55)),
              ("Adq. intracomunitarias corrientes", [214, 216, 579, 627, 218, 581, 629], (56, 57)),
              ("Adq. intracomunitarias inversión", [220, 222, 583, 631, 224, 585, 633], (58, 59)),
              ("Adq. intracomunitarias de servicios", [587, 589, 591, 635, 593, 595, 637], (597, 598))]
    for texto, bases, (tb, tc) in grupos:
        if proyecto == "MODELO390_10":
            # Five rates: the fourth box of each group is of the later design.
            etiquetas = dict(zip([bases[0], bases[1], bases[2], bases[4], bases[5]], tipos))
        else:
            etiquetas = {b: f"({k})" for k, b in enumerate(bases, 1)}
        for b, t in etiquetas.items():
            R[("A", b)] = f"{texto} {t}: base"
            R[("A", b + 1)] = f"{texto} {t}: cuota deducible"
        R[("A", tb)] = f"{texto}: total bases"
        R[("A", tc)] = f"{texto}: total cuotas"
    R.update({("A", 60): "Compensaciones agrarias: base", ("A", 61): "Compensaciones agricultura, ganadería y pesca",
              ("A", 62): "Rectificación de deducciones", ("A", 63): "Regularización de bienes de inversión",
              ("A", 522): "Regularización por prorrata definitiva", ("A", 639): "Rectificación de deducciones: base",
              ("A", 64): "Suma de deducciones", ("A", 65): "Resultado régimen general ( [47] - [64] )"})
    if proyecto == "MODELO390_10":
        bloques = [(6, 633, 640, 641, 20, 642, 21, 643, 644, 645, 73), (13, 646, 653, 654, 22, 655, 23, 656, 657, 658, 74),
                   (24, 659, 666, 667, 31, 668, 32, 669, 670, 671, 75), (33, 672, 679, 680, 40, 681, 41, 682, 683, 684, 76)]
    else:
        bloques = [(6, 733, 740, 741, 20, 742, 21, 643, 644, 645, 73), (13, 646, 653, 654, 22, 655, 23, 656, 657, 658, 74),
                   (24, 659, 666, 667, 31, 668, 32, 669, 670, 671, 75), (33, 672, 679, 680, 40, 681, 41, 682, 683, 684, 76)]
    for k, (unidades, cuotas, suma, ded, factor, res, porc, otras, minima, anual, texto) in enumerate(bloques, 1):
        R[("T", texto)] = f"Actividad {k}: epígrafe"
        for m in range(7):
            R[("N", unidades + m)] = f"Actividad {k}: unidades del módulo {m + 1}"
            R[("A", cuotas + m)] = f"Actividad {k}: cuota del módulo {m + 1}"
        R[("A", suma)] = f"Actividad {k}: cuota devengada"
        R[("A", ded)] = f"Actividad {k}: cuota soportada"
        R[("N", factor)] = f"Actividad {k}: índice corrector"
        R[("A", res)] = f"Actividad {k}: resultado"
        R[("N", porc)] = f"Actividad {k}: porcentaje de cuota mínima"
        R[("A", otras)] = f"Actividad {k}: cuotas soportadas en otros países"
        R[("A", minima)] = f"Actividad {k}: cuota mínima"
        R[("A", anual)] = f"Actividad {k}: cuota del régimen simplificado"
    rotulos390.simplificado(R, 685)
    rotulos390.resultados(R, 605 if proyecto == "MODELO390_10" else 999)
    rotulos390.prorratas_anuales(R)
    rotulos390.sectores(R)
    if proyecto != "MODELO390_10":
        for s, n in enumerate((640, 641, 642), 1):
            R[("A", n)] = f"Grupo {s}: regularización por prorrata"
    rotulos390.representantes(R)
    return R


def escribir(proyecto, d):
    L = []
    o = L.append
    R = rotulos_diseno(proyecto)

    def cabecera(pagina, titulo):
        o(f"pagina {pagina} 210 297")
        o("jpeg Fondo 0 0 210 297")
        o("rectangulo - 10.0 8.0 190.0 22.0 grosor=0.4")
        o(f"rotulo - 12.0 9.0 40.0 6.0 puntos=11 negrita color={AZUL} | Agencia Tributaria")
        o("rotulo - 55.0 10.0 110.0 5.0 puntos=8 negrita alinear=centro | Impuesto sobre el Valor Añadido")
        o(f"rotulo - 55.0 15.0 110.0 5.0 puntos=8 negrita alinear=centro | Resumen anual. {titulo}")
        o("rotulo - 168.0 9.0 30.0 5.0 puntos=8 alinear=centro | Modelo")
        o(f"rotulo - 168.0 13.0 30.0 10.0 puntos=20 negrita alinear=centro color={AZUL} | 390")
        o(f"rotulo - 168.0 24.0 30.0 5.0 puntos=6.5 alinear=centro | {d['titulo']}")
        o("texto EtiBorrador 150.0 1.0 50.0 7.0 puntos=14 negrita alinear=derecha color=#c00000")
        o("rotulo - 12.0 32.0 10.0 6.0 puntos=7.5 | NIF")
        o("rectangulo - 22.0 32.0 35.0 6.0 relleno=#f7f7f7")
        o("texto EtiNIF 23.0 32.0 33.0 6.0 puntos=9 negrita")
        o("rotulo - 60.0 32.0 22.0 6.0 puntos=7 | Apellidos y nombre")
        o("rectangulo - 82.0 32.0 116.0 6.0 relleno=#f7f7f7")
        o("texto EtiNombre 83.0 32.0 114.0 6.0 puntos=9 negrita")

    def rejilla(items, y0, columnas, rotulos=None):
        ancho = 190.0 / columnas
        alto = 8.0 if rotulos is None else 9.0
        for i, (tipo, n) in enumerate(items):
            x = 10.0 + (i % columnas) * ancho
            y = y0 + (i // columnas) * alto
            nombre = {"T": "EtiTexto", "F": "EtiFecha", "N": "EtiNumero", "A": "EtiImporte"}[tipo] + str(n)
            etiqueta = {"T": f"T{n}", "F": f"F{n}", "N": f"N{n}", "A": f"[{n}]"}[tipo]
            texto = (rotulos or {}).get(n) if tipo == "T" else None
            if texto:
                o(f"rotulo - {x:.1f} {y - 3.0:.1f} {ancho - 2:.1f} 3.0 puntos=5 | {texto}")
            elif (tipo, n) in R:
                # In the gap over the box: the boxes keep the places the draft fills.
                o(f"rotulo - {x:.1f} {y - 2.0:.1f} {ancho - 2:.1f} 2.0 puntos=5 | {R[(tipo, n)]}")
            o(f"rotulo - {x:.1f} {y:.1f} 9.0 6.0 puntos=6 color={AZUL} | {etiqueta}")
            if tipo == "T" and n in d["marcas"]:
                o(f"rectangulo - {x + 10:.1f} {y + 0.5:.1f} 5.0 5.0 relleno=#f7f7f7 grosor=0.2")
                o(f"texto {nombre} {x + 10:.1f} {y:.1f} 5.0 6.0 puntos=9 negrita alinear=centro")
            else:
                o(f"rectangulo - {x + 10:.1f} {y:.1f} {ancho - 12:.1f} 6.0 relleno=#f7f7f7 grosor=0.2")
                alinear = "" if tipo == "T" else " alinear=derecha"
                o(f"texto {nombre} {x + 11:.1f} {y:.1f} {ancho - 14:.1f} 6.0 puntos=7.5{alinear}")

    o(f"# Layout of the draft Modelo390 (project {proyecto}): the nine pages of")
    o(f"# return 390, {d['titulo'].lower()}, drawn over P390_1.JPG .. P390_8.JPG when")
    o("# they are installed; otherwise the frames and box numbers below are the")
    o("# form. The window of the return places its controls over the same boxes.")
    o("# Written by scripts/maquetas/modelo390_10.py.")
    o("informe Modelo390")
    for i, (titulo, items) in enumerate(d["paginas"]):
        cabecera(f"Pagina{i + 1}", titulo)
        if i == 0:
            o("rotulo - 12.0 39.0 20.0 6.0 puntos=7.5 | Ejercicio")
            o("rectangulo - 30.0 39.0 14.0 6.0 relleno=#f7f7f7")
            o("texto EtiEjercicio 31.0 39.0 12.0 6.0 puntos=9 negrita alinear=centro")
            for k, (nombre, rotulo) in enumerate([("EtiPoblacion", "Población"), ("EtiTelefono", "Teléfono"),
                                                   ("EtiFechaDeclaracion", "Fecha")]):
                x = 50.0 + k * 50.0
                o(f"rotulo - {x:.1f} 39.0 16.0 6.0 puntos=7 | {rotulo}")
                o(f"rectangulo - {x + 14:.1f} 39.0 34.0 6.0 relleno=#f7f7f7")
                o(f"texto {nombre} {x + 15:.1f} 39.0 32.0 6.0 puntos=8")
            # The window's labels of the company and the date of the return.
            for k, (nombre, rotulo) in enumerate(d["rotulos1"]):
                x = 10.0 + k * 63.0
                o(f"rotulo - {x:.1f} 227.0 22.0 4.0 puntos=5 | {rotulo}")
                o(f"texto Eti{nombre} {x + 22:.1f} 226.0 40.0 5.0 puntos=7")
            if d.get("acreedores"):
                o("texto EtiAcreedores1 10.0 234.0 190.0 5.0 puntos=7 negrita color=#c00000")
            fisicas = ["NIFFisicas", "NombreFisicas", "TipoViaFisicas", "DireccionFisicas", "NumeroFisicas",
                       "EscaleraFisicas", "PisoFisicas", "PuertaFisicas", "TelefonoFisicas", "PoblacionFisicas",
                       "ProvinciaFisicas", "PostalFisicas"]
            for j, f in enumerate(fisicas):
                x = 10.0 + (j % 4) * 47.5
                y = 50.0 + (j // 4) * 8.0
                o(f"rotulo - {x:.1f} {y - 3.0:.1f} 45.0 3.0 puntos=5 | {f[:-7]}")
                o(f"rectangulo - {x:.1f} {y:.1f} 45.5 6.0 relleno=#f7f7f7 grosor=0.2")
                o(f"texto Eti{f} {x + 1:.1f} {y:.1f} 43.5 6.0 puntos=7.5")
            rejilla(items, 80.0, 3, TEXTOS1)
        else:
            # The window's NIF and name labels of the page, over the draft's.
            sufijo = ["2", "3", "4", "5a", "5b", "6", "7", "8"][i - 1]
            nif = "Nif" if i == 1 else "NIF"
            o(f"texto Eti{nif}Pagina{sufijo} 23.0 32.0 33.0 6.0 puntos=9 negrita")
            o(f"texto EtiNombrePagina{sufijo} 83.0 32.0 114.0 6.0 puntos=9 negrita")
            rejilla(items, 42.0, 4)
    destino = os.path.join(os.path.dirname(__file__), "..", "..", "install", "VIRADI", "MODELOS", proyecto,
                           proyecto + ".MAQ")
    os.makedirs(os.path.dirname(destino), exist_ok=True)
    with open(destino, "w", encoding="utf-8") as f:
        f.write("\n".join(L) + "\n")


for proyecto, d in DISENOS.items():
    escribir(proyecto, d)
