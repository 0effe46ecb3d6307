#!/usr/bin/env bash
# tolvara on the command line, with no display at all: the example list of
# docs/list-format.md exported to each format, and the exit codes of the errors.
# Usage: cli_test.sh TOLVARA SOURCE_DIR
set -u
tolvara=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# A PDF's text without its spaces and line breaks, for phrases a layout may wrap.
flat() { pdftotext "$1" - | tr -d ' \n\f'; }
expect() {  # expect CODE DESCRIPTION COMMAND...
    local want=$1 what=$2
    shift 2
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$want" ] || fail "$what: exit $got, expected $want; stderr: $(cat "$work/err")"
}

# The first JSON block of the format's page: a list written by hand.
sed -n '/^```json$/,/^```$/{/^```/d;p}' "$source_dir/docs/list-format.md" | awk 'BEGIN{n=0} /^\{$/{n++} n==1' >"$work/example.tolvara"
[ -s "$work/example.tolvara" ] || fail "no example in docs/list-format.md"

expect 0 "csv" "$tolvara" export "$work/example.tolvara" "$work/list.csv"
# A file without surfaces, of a version before rows named their section: the angle is
# found again from its text and takes GB/T 706's surface; the plate's text names no
# section and its columns stay empty.
grep -q $'^1,,等边角钢,50\\*4,GB 9787-88,碳钢,6000,10,3.059,183.540,4500.00,825.93,0.197,11.820,,506,,屋面支撑\r$' "$work/list.csv" ||
    fail "csv row 1: $(sed -n 2p "$work/list.csv")"
grep -q $'^2,,钢板,10,,不锈钢 304,1500,2.5,79.300,297.375,18000.00,5352.75,,,,,,\r$' "$work/list.csv" ||
    fail "csv row 2: $(sed -n 3p "$work/list.csv")"
grep -q $'^合计,.*,480.915,' "$work/list.csv" || fail "csv total: $(tail -1 "$work/list.csv")"

expect 0 "xlsx" "$tolvara" export "$work/example.tolvara" "$work/list.xlsx"
unzip -p "$work/list.xlsx" xl/worksheets/sheet1.xml | grep -q '183.54' || fail "xlsx holds no 183.54"

expect 0 "pdf" env -u XDG_RUNTIME_DIR "$tolvara" export "$work/example.tolvara" "$work/list.pdf"
# Without XDG_RUNTIME_DIR (su, cron, a bare ssh session) Qt's note about it is not printed.
[ ! -s "$work/err" ] || fail "pdf export said: $(cat "$work/err")"
head -c 5 "$work/list.pdf" | grep -q '%PDF-' || fail "pdf is not a PDF"
if command -v pdftotext >/dev/null; then
    pdftotext -layout "$work/list.pdf" - | grep -q '183.540' || fail "pdf text lacks 183.540"
    pdftotext -layout "$work/list.pdf" - | grep -q '第 1 页 / 共 1 页' || fail "pdf lacks its page number"
fi

# The second example: surfaces, section factors and coating systems, in every format.
sed -n '/^```json$/,/^```$/{/^```/d;p}' "$source_dir/docs/list-format.md" | awk 'BEGIN{n=0} /^\{$/{n++} n==2' >"$work/coated.tolvara"
expect 0 "csv with coatings" "$tolvara" export "$work/coated.tolvara" "$work/coated.csv"
grep -q $'^1,,热轧H型钢,HN400\\*200\\*8\\*13,GB/T 11263-2024,碳钢,6000,2,65.400,784.800,4500.00,3531.60,1.560,18.720,钢梁防火,187,163,主梁\r$' "$work/coated.csv" ||
    fail "csv coated row 1: $(sed -n 2p "$work/coated.csv")"
grep -q $'^合计,.*,1236.800,,5565.60,,31.800,' "$work/coated.csv" || fail "csv coated total: $(tail -1 "$work/coated.csv")"
expect 0 "xlsx with coatings" "$tolvara" export "$work/coated.tolvara" "$work/coated.xlsx"
unzip -p "$work/coated.xlsx" xl/worksheets/sheet2.xml | grep -q '环氧富锌底漆' || fail "xlsx lacks the coats"
unzip -p "$work/coated.xlsx" xl/worksheets/sheet2.xml | grep -q '<v>617.76' || fail "xlsx lacks the fire coat's money"
expect 0 "pdf with coatings" "$tolvara" export "$work/coated.tolvara" "$work/coated.pdf"
if command -v pdftotext >/dev/null; then
    pdftotext -layout "$work/coated.pdf" - >"$work/coated.txt"
    grep -q '厚型防火涂料' "$work/coated.txt" || fail "pdf lacks the coats"
    grep -q '涂装合计 ¥ 838.56' "$work/coated.txt" || fail "pdf lacks the coating's total"
    grep -q '表面积 31.800 m²' "$work/coated.txt" || fail "pdf lacks the surface in its totals"
fi

# A list at the ends of every range (docs/list-format.md): the workbook and the PDF hold
# finite figures of at most 30 digits, never INF nor DBL_MAX's 309 digits.
cat >"$work/extremes.tolvara" <<'EOF'
{"format": "tolvara-list", "version": 1, "project": "极值",
 "materials": [{"name": "重", "density": 100, "price": 1000000000}, {"name": "轻", "density": 0.001, "price": 0}],
 "coatings": [
  {"name": "大", "coats": [
   {"name": "薄", "kind": "paint", "film_um": 1, "solids_pct": 100, "loss_pct": 1000, "price": 1000000},
   {"name": "厚", "kind": "paint", "film_um": 10000, "solids_pct": 1, "loss_pct": 1000, "price": 1000000},
   {"name": "火", "kind": "fire", "thickness_mm": 1000, "density": 10000, "loss_pct": 1000, "price": 1000000}]},
  {"name": "小", "coats": [
   {"name": "薄火", "kind": "fire", "thickness_mm": 0.001, "density": 1, "loss_pct": 0, "price": 5e-324}]}],
 "default_coating": "大",
 "items": [
  {"kind": "x", "size": "", "standard": "", "unit_weight": 1000000, "length_mm": 10000000, "pieces": 1000000000,
   "material": "重", "price": 1000000000, "note": "", "surface_per_m": 1000, "area_mm2": 0.01, "top_face_mm": 100000},
  {"kind": "y", "size": "", "standard": "", "unit_weight": 5e-324, "length_mm": 0.001, "pieces": 0.000001,
   "material": "轻", "price": 5e-324, "note": "", "surface_per_m": 5e-324, "area_mm2": 0.01, "coating": "小"}]}
EOF
expect 0 "xlsx at the ends of the ranges" "$tolvara" export "$work/extremes.tolvara" "$work/extremes.xlsx"
unzip -p "$work/extremes.xlsx" 'xl/worksheets/*.xml' | grep -o '<v>[^<]*</v>' >"$work/extremes.values"
grep -q '<v>1000</v>' "$work/extremes.values" || fail "xlsx lacks the spreading rate of 1000 m²/L"
grep -Eiq 'inf|nan|E\+[3-9][0-9]' "$work/extremes.values" &&
    fail "xlsx at the ends: $(grep -Ei 'inf|nan|E\+[3-9][0-9]' "$work/extremes.values" | head -3)"
expect 0 "pdf at the ends of the ranges" "$tolvara" export "$work/extremes.tolvara" "$work/extremes.pdf"
if command -v pdftotext >/dev/null; then
    pdftotext -layout "$work/extremes.pdf" - | tr -d ',' >"$work/extremes.txt"
    grep -q '涂装合计' "$work/extremes.txt" || fail "pdf at the ends lacks its coating total"
    grep -Eiq '[0-9]{31}|inf|nan' "$work/extremes.txt" &&
        fail "pdf at the ends: $(grep -Eio '[0-9]{31,}|inf|nan' "$work/extremes.txt" | head -3)"
fi
# A film of 5e-324 µm, once read and written as INF, is refused by its coat and key.
sed 's/"film_um": 1,/"film_um": 5e-324,/' "$work/extremes.tolvara" >"$work/thin.tolvara"
expect 1 "a film out of its range" "$tolvara" export "$work/thin.tolvara" "$work/thin.xlsx"
grep -q '文件 "thin.tolvara" 第 1 个涂装体系第 1 层的 "film_um" 不能小于 1 µm' "$work/err" ||
    fail "a film out of its range: $(cat "$work/err")"
[ ! -e "$work/thin.xlsx" ] || fail "a refused list still wrote its workbook"

printf '{"format": "tolvara-list", "version": 1, "project": "", "materials": [], "items": [{}]}' >"$work/bad.tolvara"
expect 1 "bad file" "$tolvara" export "$work/bad.tolvara" "$work/bad.csv"
grep -q 'bad.tolvara' "$work/err" || fail "the message does not name the file: $(cat "$work/err")"
[ ! -e "$work/bad.csv" ] || fail "a bad file still wrote its export"
expect 1 "missing file" "$tolvara" export "$work/none.tolvara" "$work/none.csv"
expect 1 "unwritable output" "$tolvara" export "$work/example.tolvara" "$work/no/such/folder/x.csv"
expect 2 "unknown extension" "$tolvara" export "$work/example.tolvara" "$work/list.txt"
expect 2 "missing output" "$tolvara" export "$work/example.tolvara"
expect 2 "unknown command" "$tolvara" frobnicate
expect 0 "help" "$tolvara" --help
grep -q 'tolvara export' "$work/out" || fail "--help does not show export"
expect 0 "version" "$tolvara" --version
grep -qE '^tolvara [0-9]+\.[0-9]+\.[0-9]+$' "$work/out" || fail "--version: $(cat "$work/out")"

# weigh: one size, with its options, and lines from standard input.
expect 0 "weigh" "$tolvara" weigh "L50*4" --length 6000 --pieces 10 --json
grep -qE '^\{"kind":"热轧等边角钢","size":"L50\*4","standard":"GB/T 706-2016","unit_weight":[0-9.]+,"surface_m2_per_m":0.197,"length_mm":6000,"pieces":10,"total_kg":[0-9.]+,"surface_m2":11.82\}$' "$work/out" ||
    fail "weigh --json: $(cat "$work/out")"
expect 0 "weigh with a material" "$tolvara" weigh "[20a" --length 6000 --material 304 --json
grep -q '"material":"不锈钢 304","density":7.93' "$work/out" || fail "weigh --material: $(cat "$work/out")"
expect 0 "weigh without a length" "$tolvara" weigh "HN400*200*8*13"
grep -q '^单重：' "$work/out" && ! grep -q '^总重' "$work/out" || fail "weigh without a length: $(cat "$work/out")"
grep -q '^每米面积：1.56 m²/m$' "$work/out" && ! grep -q '^表面积' "$work/out" || fail "weigh's surface: $(cat "$work/out")"
expect 0 "weigh a formula's surface" "$tolvara" weigh "-10*1500" --length 2000 --pieces 3
grep -q '^每米面积：3.02 m²/m$' "$work/out" && grep -q '^表面积：18.12 m²' "$work/out" || fail "weigh -10*1500: $(cat "$work/out")"
printf 'L50*4 6000 10\nI21 6000\n[20a 6m 4 Q235\n\n' >"$work/lines"
expect 1 "weigh - with a bad line" "$tolvara" weigh - <"$work/lines"
[ "$(wc -l <"$work/out")" -eq 3 ] || fail "weigh -: $(cat "$work/out")"
grep -q $'^I21 6000\t错误：I21 不存在；相近：I20a, I20b, I22a$' "$work/out" || fail "weigh - error line: $(sed -n 2p "$work/out")"
grep -q $'^\[20a 6m 4 Q235\t热轧槽钢\t\[20a\tGB/T 706-2016\t[0-9.]*\t6000\t4\t[0-9.]*\t0.654\t15.696$' "$work/out" || fail "weigh - row: $(sed -n 3p "$work/out")"
printf 'L50*4 6000 10\n' | "$tolvara" weigh - >/dev/null || fail "weigh - of good lines did not exit 0"
expect 2 "weigh without a spec" "$tolvara" weigh
expect 2 "weigh with an unknown material" "$tolvara" weigh "L50*4" --material 木头
expect 2 "weigh with an unknown option" "$tolvara" weigh "L50*4" --colour red
# A size that is not there is no usage error: one line, its reason and the nearest sizes.
expect 1 "weigh of an unknown size" "$tolvara" weigh "I21"
[ "$(cat "$work/err")" = "tolvara: I21 不存在；相近：I20a, I20b, I22a" ] || fail "weigh I21: $(cat "$work/err")"
# A member mark before the size, and a pair of angles: three pieces of two angles each.
expect 0 "weigh with a mark" "$tolvara" weigh "GL1 HN400*200*8*13 6000 2" --json
grep -q '^{"mark":"GL1","kind":"热轧H型钢","size":"HN400\*200\*8\*13",.*"pieces":2,"total_kg":784.8,' "$work/out" ||
    fail "weigh with a mark: $(cat "$work/out")"
expect 0 "weigh a pair" "$tolvara" weigh "ZC2 2L50*5 6000 3"
grep -q '^规格：2L50\*5$' "$work/out" && grep -q '^单重：7.54 kg/m（2 × 3.77）$' "$work/out" &&
    grep -q '^总重：135.72 kg$' "$work/out" || fail "weigh a pair: $(cat "$work/out")"
expect 2 "export --json" "$tolvara" export --json
grep -q 'export 没有 JSON 格式；可导出为 CSV 文件（.csv）、Excel 工作簿（.xlsx）、PDF 文件（.pdf）' "$work/err" ||
    fail "export --json: $(cat "$work/err")"
# A usage error says what was wrong and where the usage is, not the whole page.
expect 2 "weigh with a bad length" "$tolvara" weigh "L50*4" --length abc
[ "$(wc -l <"$work/err")" -eq 2 ] && grep -q '^tolvara: 无法识别的长度“abc”$' "$work/err" &&
    grep -q 'tolvara --help' "$work/err" || fail "usage error: $(cat "$work/err")"
# A bar its standard lists weighs as the table prints it.
printf 'Φ20 9000 100\n' | "$tolvara" weigh - >"$work/out"
grep -q $'^Φ20 9000 100\t圆钢\tΦ20\tGB/T 702-2026（数值取自旧版 GB/T 702，单一来源）\t2.47\t9000\t100\t2223\t0.062832\t56.549$' "$work/out" || fail "weigh - Φ20: $(cat "$work/out")"
# Lengths and counts in every form a typed line takes.
expect 0 "weigh with 6m" "$tolvara" weigh "L50*4" --length 6m --pieces 10件 --json
grep -q '"length_mm":6000,"pieces":10,' "$work/out" || fail "weigh --length 6m: $(cat "$work/out")"

# cut: the plan of a saved list. Two sections and a row of 2.5 angles, which is not cut.
cat >"$work/cut.tolvara" <<'JSON'
{"format": "tolvara-list", "version": 1, "project": "", "materials": [{"name": "碳钢", "density": 7.85, "price": 0}],
 "items": [
  {"kind": "热轧H型钢", "size": "HN400*200*8*13", "standard": "", "unit_weight": 65.4, "length_mm": 5800, "pieces": 4, "material": "碳钢", "price": 0, "note": ""},
  {"kind": "热轧等边角钢", "size": "L50*4", "standard": "", "unit_weight": 3.06, "length_mm": 3000, "pieces": 2.5, "material": "碳钢", "price": 0, "note": ""},
  {"kind": "热轧槽钢", "size": "[20a", "standard": "", "unit_weight": 22.6, "length_mm": 2997, "pieces": 8, "material": "碳钢", "price": 0, "note": ""}]}
JSON
expect 0 "cut" "$tolvara" cut "$work/cut.tolvara" --stock 12000 --json
# Four 5800s need two bars of 12 m (5800 + 3 + 5800 = 11603); eight 2997s with kerf 3
# fill two bars exactly (4 × 2997 + 3 × 3 = 11997).
[ "$(grep -o '"stock_length_mm":24000' "$work/out" | wc -l)" -eq 2 ] && [ "$(grep -o '"optimal":true' "$work/out" | wc -l)" -eq 2 ] &&
    grep -q '"lower_bound_mm":24000' "$work/out" || fail "cut --json: $(cat "$work/out")"
grep -q '"not_cut":\[{"row":2,' "$work/out" || fail "cut: the 2.5 angles are not listed as not cut"
# Every row left out is a line on standard error, whatever the output.
left_line='tolvara: 未下料：第 2 项 热轧等边角钢 L50\*4（件数 2.5 不是整数）'
grep -q "$left_line" "$work/err" || fail "cut: the angles on stderr: $(cat "$work/err")"
expect 0 "cut to a workbook" "$tolvara" cut "$work/cut.tolvara" --stock 12000 -o "$work/cut.xlsx"
unzip -p "$work/cut.xlsx" xl/workbook.xml | grep -q '采购单' || fail "the workbook has no 采购单"
unzip -p "$work/cut.xlsx" xl/workbook.xml | grep -q '未下料' || fail "the workbook has no 未下料"
grep -q "$left_line" "$work/err" || fail "cut -o xlsx: the angles on stderr: $(cat "$work/err")"
expect 0 "cut to CSV" "$tolvara" cut "$work/cut.tolvara" --stock 12000 -o "$work/cut.csv"
grep -qF "2,热轧等边角钢,L50*4,件数 2.5 不是整数" "$work/cut.csv" || fail "cut -o csv: the angles' row: $(cat "$work/cut.csv")"
expect 0 "cut to a PDF" "$tolvara" cut "$work/cut.tolvara" -o "$work/cut.pdf"
if command -v pdftotext >/dev/null; then
    pdftotext -layout "$work/cut.pdf" - >"$work/cut.txt"
    grep -q '采购单' "$work/cut.txt" || fail "the PDF has no 采购单"
    grep -q '第 2 项 热轧等边角钢 L50\*4（件数 2.5 不是整数）' "$work/cut.txt" || fail "the PDF does not name the angles"
fi
# A piece no stock holds: its row is named, the rest planned.
expect 0 "cut with a piece longer than the stock" "$tolvara" cut "$work/cut.tolvara" --stock 5000 --json
grep -q '第 1 项 热轧H型钢 HN400\*200\*8\*13（长 5800 mm，长于所有定尺（最长定尺 5000 mm））' "$work/err" ||
    fail "cut too long: $(cat "$work/err")"
grep -q '"kind":"热轧槽钢"' "$work/out" || fail "cut too long: the channel is not planned: $(cat "$work/out")"
# Stock that runs out plans nothing for its section, and fails.
expect 1 "cut with too few bars" "$tolvara" cut "$work/cut.tolvara" --stock 12000:1
grep -q '未下料：第 1 项.*库存不够' "$work/err" || fail "cut out of stock: $(cat "$work/err")"
# Prices per bar on the command line: the plan is by cost.
expect 0 "cut with prices" "$tolvara" cut "$work/cut.tolvara" --stock 12000:10@3600,6000@1900 --json
grep -q '"objective":"cost"' "$work/out" && grep -q '"price":3600' "$work/out" || fail "cut --stock @price: $(cat "$work/out")"
# Plates nested on sheets: base plates, stiffeners, plates that may not turn, and a
# welded H bought as its flanges and web.
cat >"$work/plates.tolvara" <<'JSON'
{"format": "tolvara-list", "version": 1, "project": "", "materials": [{"name": "碳钢", "density": 7.85, "price": 0}],
 "items": [
  {"kind": "钢板", "size": "-20*400", "standard": "", "unit_weight": 62.8, "length_mm": 400, "pieces": 8, "material": "碳钢", "price": 0, "note": "柱脚板"},
  {"kind": "钢板", "size": "-10*100", "standard": "", "unit_weight": 7.85, "length_mm": 200, "pieces": 40, "material": "碳钢", "price": 0, "note": ""},
  {"kind": "焊接H型钢", "size": "BH400*200*8*12", "standard": "", "unit_weight": 61.2928, "length_mm": 6000, "pieces": 2, "material": "碳钢", "price": 0, "note": ""},
  {"kind": "钢板", "size": "-12*150", "standard": "", "unit_weight": 14.13, "length_mm": 900, "pieces": 6, "material": "碳钢", "price": 0, "note": "不可旋转"}]}
JSON
expect 0 "cut plates" "$tolvara" cut "$work/plates.tolvara" --json --dxf "$work/dxf" --time-limit 5
cp "$work/out" "$work/plates.json"
[ "$(grep -o '"thickness_mm":' "$work/plates.json" | wc -l)" -eq 4 ] || fail "cut plates: not four plate groups: $(cat "$work/plates.json")"
grep -q '"rows":\[3,4\]' "$work/plates.json" || fail "cut plates: the welded H's flanges are not with the 12 mm plates"
# Standard error names the files written, and says nothing else.
grep -v '^tolvara: 已写入 ' "$work/err" | grep -q . && fail "cut plates: stderr: $(cat "$work/err")"
[ "$(grep -c "^tolvara: 已写入 $work/dxf/.*\.dxf$" "$work/err")" -eq "$(ls "$work/dxf" | grep -c '\.dxf$')" ] ||
    fail "cut plates: the files written are not named: $(cat "$work/err")"
dxf_check() {  # dxf_check PLAN.json FOLDER: the folder's DXF files read back, as the plan has them
    if /usr/bin/python3 -c 'import ezdxf' 2>/dev/null; then
        /usr/bin/python3 "$source_dir/tests/cli/dxf_check.py" "$1" "$2" >"$work/dxf.txt" ||
            fail "the DXF files of $1: $(cat "$work/dxf.txt")"
    else
        fail "python3-ezdxf is not installed: the DXF files cannot be read back"
    fi
}
dxf_check "$work/plates.json" "$work/dxf"
# The DXF files as a set. Again into the same folder, a plan of one layout: the first
# plan's files go, the user's stay, and nothing temporary is left.
ls "$work/dxf" | grep -vx '钢板-δ20-碳钢-2000x8000-1.dxf' >"$work/dxf-first.txt"
echo "user" >"$work/dxf/说明.txt"
cat >"$work/base.tolvara" <<'JSON'
{"format": "tolvara-list", "version": 1, "project": "", "materials": [{"name": "碳钢", "density": 7.85, "price": 0}],
 "items": [
  {"kind": "钢板", "size": "-20*400", "standard": "", "unit_weight": 62.8, "length_mm": 400, "pieces": 8, "material": "碳钢", "price": 0, "note": ""}]}
JSON
expect 0 "cut plates again" "$tolvara" cut "$work/base.tolvara" --json --dxf "$work/dxf" --sheets 2000x8000
cp "$work/out" "$work/base.json"
dxf_check "$work/base.json" "$work/dxf"
[ "$(ls -A "$work/dxf" | sort | tr '\n' ' ')" = ".tolvara-dxf 说明.txt 钢板-δ20-碳钢-2000x8000-1.dxf " ] ||
    fail "cut plates again: the folder holds $(ls -A "$work/dxf")"
[ "$(grep -c "^tolvara: 已删除上次导出的 $work/dxf/" "$work/err")" -eq "$(wc -l <"$work/dxf-first.txt")" ] ||
    fail "cut plates again: stderr: $(cat "$work/err")"
# Two materials a file name cannot tell apart: a file each, both read back.
cat >"$work/grades.tolvara" <<'JSON'
{"format": "tolvara-list", "version": 1, "project": "",
 "materials": [{"name": "Q235/B", "density": 7.85, "price": 0}, {"name": "Q235:B", "density": 7.85, "price": 0}],
 "items": [
  {"kind": "钢板", "size": "-12*400", "standard": "", "unit_weight": 37.68, "length_mm": 400, "pieces": 4, "material": "Q235/B", "price": 0, "note": ""},
  {"kind": "钢板", "size": "-12*300", "standard": "", "unit_weight": 28.26, "length_mm": 500, "pieces": 2, "material": "Q235:B", "price": 0, "note": ""}]}
JSON
expect 0 "cut plates of two grades" "$tolvara" cut "$work/grades.tolvara" --json --dxf "$work/grades" --sheets 1500x6000
cp "$work/out" "$work/grades.json"
dxf_check "$work/grades.json" "$work/grades"
[ -f "$work/grades/钢板-δ12-Q235_B-1500x6000-1.dxf" ] && [ -f "$work/grades/钢板-δ12-Q235_B(2)-1500x6000-1.dxf" ] ||
    fail "cut plates of two grades: $(ls "$work/grades")"
# --dxf at a file: said so, and the file as it was.
cp "$work/base.json" "$work/base.copy"
expect 1 "--dxf at a file" "$tolvara" cut "$work/base.tolvara" --dxf "$work/base.json"
grep -qF "“$work/base.json”是一个文件，不是文件夹" "$work/err" || fail "--dxf at a file: $(cat "$work/err")"
cmp -s "$work/base.json" "$work/base.copy" || fail "--dxf at a file: the file changed"
# Priced sheets, the shear, no turning: a plan by cost whose layouts the checker passed.
expect 0 "cut plates by shear" "$tolvara" cut "$work/plates.tolvara" --json --sheets 1500x6000@520,2000x8000:4@980 \
    --mode shear --no-rotate --plate-kerf 2 --margin 5 --time-limit 5
grep -q '"objective":"cost"' "$work/out" && grep -q '"mode":"shear"' "$work/out" ||
    fail "cut plates by shear: $(cat "$work/out")"
grep -q '"rotated":true' "$work/out" && fail "cut plates --no-rotate: a part turned"
# A part larger than every sheet fails its group, naming the row; a bad size is a usage error.
expect 1 "cut plates on small sheets" "$tolvara" cut "$work/plates.tolvara" --sheets 300x300
grep -q '第 1 项的板件 400 × 400 mm 大于所有板材' "$work/err" || fail "cut plates too large: $(cat "$work/err")"
# Plates written with their length (-t*w*l, PLt*w*l, PL-t*w*l) are nested as quick entry
# reads them; checkered plate on its mill sizes, 1500 × 3000, is bought whole (整张), and
# a plate 1500 wide runs the full width of a 1500 × 6000 sheet.
cat >"$work/forms.tolvara" <<'JSON'
{"format": "tolvara-list", "version": 1, "project": "", "materials": [{"name": "碳钢", "density": 7.85, "price": 0}],
 "items": [
  {"kind": "钢板", "size": "-20*400*400", "standard": "", "unit_weight": 62.8, "length_mm": 400, "pieces": 8, "material": "碳钢", "price": 0, "note": ""},
  {"kind": "钢板", "size": "PL16*300*520", "standard": "", "unit_weight": 37.68, "length_mm": 520, "pieces": 4, "material": "碳钢", "price": 0, "note": ""},
  {"kind": "钢板", "size": "PL-10*200*300", "standard": "", "unit_weight": 15.7, "length_mm": 300, "pieces": 6, "material": "碳钢", "price": 0, "note": ""},
  {"kind": "花纹板", "size": "花纹板4.5*1500*3000", "standard": "", "unit_weight": 55.95, "length_mm": 3000, "pieces": 2, "material": "碳钢", "price": 0, "note": "平台"},
  {"kind": "钢板", "size": "-10*1500", "standard": "", "unit_weight": 117.75, "length_mm": 2000, "pieces": 2, "material": "碳钢", "price": 0, "note": ""}]}
JSON
expect 0 "cut plates written with their length" "$tolvara" cut "$work/forms.tolvara" --json --dxf "$work/forms-dxf" --time-limit 5
cp "$work/out" "$work/forms.json"
grep -v "^tolvara: 已写入 " "$work/err" | grep -q . && fail "cut plates with their length: stderr: $(cat "$work/err")"
grep -q '"not_cut":\[\]' "$work/forms.json" || fail "cut plates with their length: rows left out: $(cat "$work/forms.json")"
grep -q '"kind":"花纹钢板","thickness_mm":4.5,.*"sheets":\[{"width_mm":1500,"length_mm":3000,"count":2,"from_offcuts":false,"whole":true,' "$work/forms.json" ||
    fail "cut checkered plate: not two whole sheets: $(cat "$work/forms.json")"
grep -q '"width_mm":1500,"length_mm":6000,"count":1,"from_offcuts":false,"whole":false,"price":null,"parts":\[{"row":5,"x_mm":10,"y_mm":0,' "$work/forms.json" ||
    fail "cut a plate 1500 wide: not across the full width: $(cat "$work/forms.json")"
/usr/bin/python3 "$source_dir/tests/cli/dxf_check.py" "$work/forms.json" "$work/forms-dxf" >"$work/dxf.txt" ||
    fail "the DXF files of whole sheets: $(cat "$work/dxf.txt")"
expect 0 "cut whole sheets as text" "$tolvara" cut "$work/forms.tolvara" --time-limit 5
grep -qF '1,500 × 3,000 mm × 2 张：整张，不切（第 4 项）' "$work/out" || fail "cut text: no 整张: $(cat "$work/out")"
expect 0 "cut whole sheets to CSV" "$tolvara" cut "$work/forms.tolvara" --time-limit 5 -o "$work/forms.csv"
grep -qF '花纹钢板,4.5,碳钢,1500×3000,采购,2,整张，不切（第 4 项）,100.00,' "$work/forms.csv" || fail "cut csv: no 整张: $(cat "$work/forms.csv")"
expect 0 "cut whole sheets to a workbook" "$tolvara" cut "$work/forms.tolvara" --time-limit 5 -o "$work/forms.xlsx"
unzip -p "$work/forms.xlsx" 'xl/worksheets/*.xml' | grep -qF '整张，不切（第 4 项）' || fail "cut xlsx: no 整张"
expect 0 "cut whole sheets to a PDF" "$tolvara" cut "$work/forms.tolvara" --time-limit 5 -o "$work/forms.pdf"
if command -v pdftotext >/dev/null; then
    flat "$work/forms.pdf" | grep -qF '1,500×3,000mm×2张（整张，不切）' || fail "cut pdf: no 整张 in the sheet's label"
    flat "$work/forms.pdf" | grep -qF '整张1,500×3,000（4）' || fail "cut pdf: no 整张 on the drawn sheet"
fi
expect 2 "cut with a bad sheet size" "$tolvara" cut "$work/plates.tolvara" --sheets 1500
expect 2 "cut with a bad mode" "$tolvara" cut "$work/plates.tolvara" --mode laser
expect 2 "cut with bad stock" "$tolvara" cut "$work/cut.tolvara" --stock abc
expect 2 "cut with a bad price" "$tolvara" cut "$work/cut.tolvara" --stock 12000@x
expect 2 "cut without a list" "$tolvara" cut
expect 0 "cut --help" "$tolvara" cut --help
grep -q -- '--min-offcut' "$work/out" || fail "cut --help: $(cat "$work/out")"

# The papers of a new user's take-off: four sections in two grades, marked GL1, ZC2,
# SC1 and WT3, a pair of angles, long notes. Every cell whole (read back as text, the
# wrapping taken out), 汇总 with the grades, the 采购单 with 单价, 金额 and 合计, and
# the diagrams naming the pieces by their marks.
# docs/takeoff.tolvara, the list of the README's pictures of these papers.
cp "$source_dir/docs/takeoff.tolvara" "$work/takeoff.tolvara"
for page in "A4" "A3"; do
    expect 0 "list pdf on $page" "$tolvara" export "$work/takeoff.tolvara" "$work/takeoff-$page.pdf" --page "$page"
    flat "$work/takeoff-$page.pdf" >"$work/takeoff-$page.txt"
    for whole in GL1 ZC2 SC1 WT3 'HN400*200*8*13' '2L50*5' '[20a' '-10*200' 'GB/T11263-2024' 'GB/T706-2016' 热轧等边角钢 \
        主梁两端铣平顶紧传力详见节点图J3及说明第七条 柱间支撑 汇总 按材质小计 '1,995.780' '1,554.960' '440.820' \
        '项目：三号厂房钢结构' '第1页/共'; do
        grep -qF -- "$whole" "$work/takeoff-$page.txt" || fail "list pdf on $page lacks $whole"
    done
done
pdfinfo "$work/takeoff-A3.pdf" | grep -q 'Page size:.*(A3)' || fail "--page A3: $(pdfinfo "$work/takeoff-A3.pdf" | grep 'Page size')"
expect 0 "list pdf landscape" "$tolvara" export "$work/takeoff.tolvara" "$work/takeoff-land.pdf" --orientation landscape
pdfinfo "$work/takeoff-land.pdf" | awk '/Page size:/ { exit !($3 > $5) }' || fail "--orientation landscape is not"
# 汇总 counts single angles: twelve L50*5.
expect 0 "list csv of the take-off" "$tolvara" export "$work/takeoff.tolvara" "$work/takeoff.csv"
grep -q $'^热轧等边角钢,L50\\*5,Q235B,36.000,12,135.720,' "$work/takeoff.csv" || fail "汇总 of the pair: $(grep 'L50' "$work/takeoff.csv")"
grep -q $'^1,GL1,热轧H型钢,' "$work/takeoff.csv" || fail "csv lacks the mark: $(sed -n 2p "$work/takeoff.csv")"
expect 0 "plan pdf of the take-off" "$tolvara" cut "$work/takeoff.tolvara" --stock 6000@2100,9000@3150,12000@4200 \
    -o "$work/takeoff-plan.pdf" --time-limit 5
flat "$work/takeoff-plan.pdf" >"$work/takeoff-plan.txt"
for whole in 采购单 单价 金额 小计 合计 'GL1）' 'ZC2）' 'SC1）' 'WT3）' '4,200.00' Q235B Q355B; do
    grep -qF -- "$whole" "$work/takeoff-plan.txt" || fail "plan pdf lacks $whole"
done
expect 0 "plan xlsx of the take-off" "$tolvara" cut "$work/takeoff.tolvara" --stock 6000@2100,9000@3150,12000@4200 \
    -o "$work/takeoff-plan.xlsx" --time-limit 5
unzip -p "$work/takeoff-plan.xlsx" 'xl/worksheets/*.xml' | grep -q '<t>单价(元)</t>' || fail "plan xlsx lacks 单价"
# 采购单 alone, for purchasing.
expect 0 "purchase order pdf" "$tolvara" cut "$work/takeoff.tolvara" --stock 6000@2100,9000@3150,12000@4200 \
    -o "$work/purchase.pdf" --purchase --time-limit 5
flat "$work/purchase.pdf" >"$work/purchase.txt"
grep -qF '采购单' "$work/purchase.txt" && grep -qF '34,749.90' "$work/purchase.txt" && ! grep -qF '5,800（GL1）' "$work/purchase.txt" ||
    fail "purchase order pdf: $(cat "$work/purchase.txt")"
expect 2 "--purchase without -o" "$tolvara" cut "$work/takeoff.tolvara" --purchase
expect 0 "purchase order xlsx" "$tolvara" cut "$work/takeoff.tolvara" -o "$work/purchase.xlsx" --purchase --time-limit 5
[ "$(unzip -l "$work/purchase.xlsx" | grep -c 'xl/worksheets/sheet')" -eq 1 ] &&
    unzip -p "$work/purchase.xlsx" xl/workbook.xml | grep -q 'name="采购单"' || fail "purchase order xlsx is not 采购单 alone"

# Narrow pieces in a diagram: each labelled beside the bar with a leader, equal ones
# side by side once with their count, and the offcut with its length.
cat >"$work/narrow.tolvara" <<'LIST'
{"format": "tolvara-list", "version": 1, "project": "",
 "materials": [{"name": "Q235B", "density": 7.85, "price": 4300}],
 "items": [
  {"mark": "JD7", "kind": "热轧等边角钢", "size": "L50*5", "standard": "GB/T 706-2016", "unit_weight": 3.77, "length_mm": 120, "pieces": 4, "material": "Q235B", "price": 4300, "note": ""},
  {"mark": "ZC2", "kind": "热轧等边角钢", "size": "L50*5", "standard": "GB/T 706-2016", "unit_weight": 3.77, "length_mm": 5000, "pieces": 2, "material": "Q235B", "price": 4300, "note": ""},
  {"mark": "XG5", "kind": "热轧等边角钢", "size": "L50*5", "standard": "GB/T 706-2016", "unit_weight": 3.77, "length_mm": 150, "pieces": 1, "material": "Q235B", "price": 4300, "note": ""},
  {"kind": "热轧等边角钢", "size": "L50*5", "standard": "GB/T 706-2016", "unit_weight": 3.77, "length_mm": 160, "pieces": 1, "material": "Q235B", "price": 4300, "note": ""}
 ]}
LIST
expect 0 "plan pdf with narrow pieces" "$tolvara" cut "$work/narrow.tolvara" --stock 12000 -o "$work/narrow.pdf"
flat "$work/narrow.pdf" >"$work/narrow.txt"
for whole in '5,000（ZC2）' '150（XG5）' '160（4）' '120×4（JD7）' '余料1,186'; do
    grep -qF -- "$whole" "$work/narrow.txt" || fail "narrow pieces: no $whole in $(cat "$work/narrow.txt")"
done

# Two plate rows that once stopped the program inside the solver's library: a plan,
# exit 0. With every solver child made to abort, the plan is still written, its JSON
# alone on standard output, and the step that failed is named on standard error.
cat >"$work/two-plates.tolvara" <<'LIST'
{"format":"tolvara-list","version":1,"project":"","materials":[{"name":"Q235B","density":7.85,"price":4300}],
 "items":[{"kind":"钢板","size":"-8*1500","standard":"","unit_weight":0,"length_mm":1890,"pieces":1,"material":"Q235B","price":4300,"note":""},
          {"kind":"钢板","size":"-8*400","standard":"","unit_weight":0,"length_mm":6000,"pieces":20,"material":"Q235B","price":4300,"note":""}]}
LIST
expect 0 "cut two plates" "$tolvara" cut "$work/two-plates.tolvara" --json --time-limit 1
/usr/bin/python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["failures"]==[] and d["plate_groups"][0]["sheets_bought"]==5, d' \
    "$work/out" || fail "cut two plates: $(head -c 400 "$work/out")"
expect 0 "cut when the solver aborts" env TOLVARA_SOLVER_FAULT=1 "$tolvara" cut "$work/two-plates.tolvara" --json --time-limit 3
/usr/bin/python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["failures"] and "SIGABRT" in d["failures"][0] and any("CBC" in n for n in d["plate_groups"][0]["notes"]), d' \
    "$work/out" || fail "cut when the solver aborts: $(head -c 400 "$work/out")"
grep -q '求解器意外终止，已跳过这一步：钢板 -8 Q235B（第 1、2 项）：SIGABRT' "$work/err" ||
    fail "cut when the solver aborts: stderr $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "cli: all passed"
exit $((failures > 0))
