"""Captions of the boxes the designs of return 390 share (short forms of
the rows of the forms) and the sections of their pages, for the layout
scripts of each design. Each function adds to a dict keyed by (kind,
number): kind "A" amount, "N" number, "T" text, "F" date."""
from formulario390 import AGRICOLAS, MODULOS, PRORRATAS as TABLA_PRORRATAS


def simplificado(R, agricolas):
    """The totals of the simplified regime and the five agricultural rows;
    `agricolas`: the first box of the volume of income of those rows (the
    accrued quotas, the quotas borne and the quota of each activity follow
    in blocks of five)."""
    for k in range(5):
        R[("T", 77 + k)] = f"Actividad agrícola {k + 1}: clave"
        R[("A", agricolas + k)] = f"Actividad agrícola {k + 1}: volumen de ingresos"
        R[("N", 42 + k)] = f"Actividad agrícola {k + 1}: índice de cuota"
        R[("A", agricolas + 5 + k)] = f"Actividad agrícola {k + 1}: cuota devengada"
        R[("A", agricolas + 10 + k)] = f"Actividad agrícola {k + 1}: cuotas soportadas"
        R[("A", agricolas + 15 + k)] = f"Actividad agrícola {k + 1}: cuota de la actividad"
    R.update({("A", 74): "Cuotas de las actividades no agrícolas", ("A", 75): "Cuotas de las actividades agrícolas",
              ("A", 76): "Adquisiciones intracomunitarias", ("A", 77): "Inversión del sujeto pasivo",
              ("A", 78): "Entregas de activos fijos", ("A", 79): "Total cuota del régimen simplificado",
              ("A", 80): "IVA soportado en activos fijos", ("A", 81): "Regularización de bienes de inversión",
              ("A", 82): "Suma de deducciones ( [80] + [81] )", ("A", 83): "Resultado del régimen simplificado"})


def resultados(R, comun):
    """The result, the tax territories (`comun`: the box of the sum of
    results for the common territory), the year's payments and the volume
    of operations."""
    R.update({("A", 84): "Suma de resultados", ("A", 85): "Compensación de cuotas del ejercicio anterior",
              ("A", 86): "Resultado de la liquidación",
              ("N", 1): "Territorio común: porcentaje", ("N", 2): "Álava: porcentaje",
              ("N", 3): "Guipúzcoa: porcentaje", ("N", 4): "Vizcaya: porcentaje", ("N", 5): "Navarra: porcentaje",
              ("A", comun): "Suma de resultados (territorio común)",
              ("A", 92): "Resultado atribuible al territorio común",
              ("A", 93): "Compensación del ejercicio anterior (territorio común)",
              ("A", 94): "Resultado de la liquidación (territorio común)",
              ("A", 95): "Total ingresos de las autoliquidaciones",
              ("A", 96): "Total devoluciones mensuales",
              ("A", 524): "Devoluciones de medios de transporte",
              ("A", 97): "A compensar en el último periodo", ("A", 98): "A devolver en el último periodo",
              ("A", 99): "Operaciones en régimen general", ("A", 100): "Operaciones en régimen simplificado",
              ("A", 101): "Régimen especial de agricultura, ganadería y pesca",
              ("A", 102): "Régimen especial del recargo de equivalencia",
              ("A", 227): "Régimen especial de bienes usados", ("A", 228): "Régimen especial de agencias de viajes",
              ("A", 103): "Entregas intracomunitarias exentas",
              ("A", 104): "Exportaciones y exentas con derecho a deducción",
              ("A", 105): "Operaciones exentas sin derecho a deducción", ("A", 110): "Operaciones no sujetas",
              ("A", 112): "Entregas de bienes instalados en otros Estados",
              ("A", 106): "Entregas de bienes inmuebles", ("A", 107): "Entregas de bienes de inversión",
              ("A", 108): "Total volumen de operaciones",
              ("A", 109): "Adquisiciones intracomunitarias exentas",
              ("A", 111): "Operaciones con derecho a devolución mensual",
              ("A", 113): "Entregas interiores por inversión (triangulares)",
              ("A", 523): "Servicios con inversión del sujeto pasivo",
              ("A", 230): "Adquisiciones interiores exentas", ("A", 231): "Importaciones exentas",
              ("A", 232): "Bases del IVA soportado no deducible"})


def prorratas(R, pares):
    """The pro-rata rows: `pares`, the boxes of the amount of operations and
    of the amount with the right to deduct of each row."""
    # A box another row named before (524 of the refunds, say) moves to
    # its row here, so that the rows keep their order on the page.
    for k, (total, deducible) in enumerate(pares):
        for clave in (("T", 46 + k), ("T", 55 + k), ("A", total), ("A", deducible), ("T", 64 + k), ("N", 47 + k)):
            R.pop(clave, None)
        R[("T", 46 + k)] = f"Prorrata {k + 1}: actividad"
        R[("T", 55 + k)] = f"Prorrata {k + 1}: código"
        R[("A", total)] = f"Prorrata {k + 1}: importe de las operaciones"
        R[("A", deducible)] = f"Prorrata {k + 1}: con derecho a deducción"
        R[("T", 64 + k)] = f"Prorrata {k + 1}: tipo"
        R[("N", 47 + k)] = f"Prorrata {k + 1}: porcentaje"


def sectores(R):
    """The deductions of the three groups of differentiated sectors."""
    conceptos = ["interiores corrientes", "interiores bienes de inversión", "importaciones corrientes",
                 "importaciones bienes de inversión", "adq. intracomunitarias corrientes",
                 "adq. intracomunitarias inversión", "adq. intracomunitarias servicios"]
    for s, inicio in enumerate((139, 156, 173), 1):
        for k, texto in enumerate(conceptos):
            R[("A", inicio + 2 * k)] = f"Grupo {s}: {texto}: base"
            R[("A", inicio + 2 * k + 1)] = f"Grupo {s}: {texto}: cuota"
        R[("A", inicio + 14)] = f"Grupo {s}: compensaciones agrarias"
        R[("A", inicio + 15)] = f"Grupo {s}: regularización de inversiones"
        R[("A", inicio + 16)] = f"Grupo {s}: suma de deducciones"


def representantes(R):
    for k in (1, 2, 3):
        R[("F", k)] = f"Fecha del poder del representante {k}"


def prorratas_anuales(R):
    """The five pro-rata rows of the designs from 2009 (activity, its CNAE,
    kind and percentage), the amounts of the first, and the additional
    operations of the final return."""
    for k in range(5):
        R[("T", 46 + k)] = f"Prorrata {k + 1}: actividad"
        R[("T", 55 + k)] = f"Prorrata {k + 1}: código"
        if k == 0:
            R.update({("A", 115): "Prorrata 1: importe de las operaciones",
                      ("A", 116): "Prorrata 1: con derecho a deducción"})
        R[("T", 64 + k)] = f"Prorrata {k + 1}: tipo"
        R[("N", 47 + k)] = f"Prorrata {k + 1}: porcentaje"
    for n in range(906, 910):
        R[("A", n)] = f"Operaciones de la declaración final ({n - 905})"
    for n in range(927, 930):
        R[("A", n)] = f"Operaciones del régimen especial ({n - 926})"
    R[("A", 934)] = "Operaciones del régimen especial (total)"


# The sections of the pages of the designs from 2004, in the form's order
# (each with the caption prefixes of its boxes).
DEVENGADO = [("IVA devengado: régimen general",
              ["Régimen ordinario", "Operaciones intragrupo", "Bienes usados", "Adq. intracomunitarias de bienes",
               "Adq. intracomunitarias de servicios", "Agencias de viajes", "Criterio de caja", "Inversión del sujeto pasivo", "Modificación de bases", "Total bases",
               "Otras operaciones"]),
             ("IVA devengado: recargo de equivalencia",
              ["Recargo de equivalencia", "Modificación de recargo", "Total cuotas devengadas"])]
DEDUCIBLE = [("IVA deducible",
              ["Interiores", "Intragrupo", "Importaciones", "Adq. intracomunitarias corrientes",
               "Adq. intracomunitarias inversión", "Adq. intracomunitarias de servicios", "Compensaciones", "Rectificación", "Regularización",
               "Suma de deducciones"]),
             ("Resultado del régimen general", ["Resultado régimen general"])]
SIMPLIFICADO_A = [(f"Régimen simplificado: actividad {k}", [f"Actividad {k}"], MODULOS, True)
                  for k in (1, 2)]
SIMPLIFICADO_B = [(f"Régimen simplificado: actividad {k}", [f"Actividad {k}"], MODULOS, True)
                  for k in (3, 4)] + [
    ("Régimen simplificado: actividades agrícolas, ganaderas y forestales", ["Actividad agrícola"],
     AGRICOLAS),
    ("Régimen simplificado: liquidación",
     ["Cuotas de las actividades", "Suma de cuotas", "Adquisiciones intracomunitarias", "Inversión del sujeto pasivo", "Entregas de activos",
      "Total cuota", "IVA soportado", "Regularización", "Suma de deducciones", "Resultado del régimen"], None, True)]
RESULTADOS = [("Resultado de las liquidaciones", ["Suma de resultados", "Compensación de cuotas", "Resultado de la"]),
              ("Tributación por razón del territorio",
               ["Territorio común", "Álava", "Guipúzcoa", "Vizcaya", "Navarra", "Suma de resultados (",
                "Resultado atribuible", "Compensación del ejercicio", "Resultado de la liquidación ("]),
              ("Ingresos y devoluciones del ejercicio", ["Total ingresos", "Total devoluciones", "Devoluciones",
                                                        "A compensar", "A devolver"]),
              ("Volumen de operaciones",
               ["Operaciones en", "Régimen especial", "Entregas intracomunitarias", "Exportaciones",
                "Operaciones exentas", "Entregas de bienes", "Total volumen", "Servicios con"]),
              ("Operaciones de la declaración final y del régimen especial",
               ["Operaciones de la declaración final", "Operaciones del régimen especial"]),
              ("Operaciones específicas",
               ["Adquisiciones", "Importaciones", "Bases", "Operaciones no sujetas", "Operaciones sujetas",
                "Operaciones con derecho", "Entregas interiores", "Entregas de bienes instalados"])]
PRORRATAS = [("Prorratas: actividades con regímenes de deducción diferenciados", ["Prorrata"],
              TABLA_PRORRATAS)]
PRIMERA = [("Sujeto pasivo y devengo", ["Registro", "Declaración sustitutiva", "Sustitutiva",
                                         "Número de la declaración", "Número identificativo", "Declaración anterior",
                                         "Concurso", "Criterio de caja", "Destinatario"], None, False, 4),
           ("Datos estadísticos: actividades", ["Actividad principal", "Clave", "Epígrafe", "Otra actividad",
                                                "Operaciones con terceras", "Operaciones con terceros"]),
           ("Declaración conjunta", ["NIF declaración conjunta", "Nombre declaración conjunta"], None, False, 4),
           ("Personas jurídicas: representantes legales", ["Representante", "NIF representante", "Notaría",
                                                            "Fecha del poder"]),
           ("Régimen especial del grupo de entidades", ["Art. 6.5", "Opción art. 6.5", "NIF entidad dominante",
                                                         "Régimen de grupos", "Grupo de entidades",
                                                         "Dominante", "Dependiente", "Número de grupo"],
            None, False, 4),
           ("Última autoliquidación", ["Última autoliquidación"], None, False, 4)]
SECTORES = [(f"Sectores diferenciados de la actividad: grupo {s}", [f"Grupo {s}:"]) for s in (1, 2, 3)]


def orden_primera(textos):
    """The captions of the texts of page 1 keyed by (kind, number), in the
    form's order: each activity with its key and heading, then the rest."""
    orden = [1, 2, 3]
    for k in range(6):
        orden += [4 + k, 10 + k, 16 + k]
    orden += [n for n in textos if n not in orden]
    return {("T", n): textos[n] for n in orden if n in textos}
