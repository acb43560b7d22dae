#!/usr/bin/env bash
# Placeholder menu icons: a rounded tile coloured per family with a short
# label, written as small palette PNGs until the real art comes.
# Usage: bash tools/icons/make-icons.sh [SPRITES_DIR]
#   SPRITES_DIR defaults to assets/Resources/Sprites of this checkout.
# Needs ImageMagick's `convert`. The output is the same on every run (no
# dates or names in the files), so only changed icons show up as changes.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/assets/Resources/Sprites}"
BOLD="$root/assets/Fonts/DejaVuSans-Bold.ttf"

command -v convert >/dev/null || { echo "make-icons: ImageMagick's convert is missing" >&2; exit 1; }
[ -f "$BOLD" ] || { echo "make-icons: font $BOLD is missing" >&2; exit 1; }

SIZE=128
# 32 colours keep every icon at a couple of KB and still smooth the text.
COLORS=32
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Colour pairs (fill, rim) per family.
GUN_NORMAL=("#35618f" "#1d3a5a")
GUN_SPECIAL=("#a8482a" "#5e2416")
GRENADE=("#4d7a34" "#2b4a1b")
MELEE=("#7d5634" "#47301a")
ENEMY=("#8a2f3a" "#4c1820")
BOSS=("#55306f" "#2c173c")
OFFENSE=("#b03a32" "#601d19")
DEFENSE=("#2f6fa8" "#183c5e")
UTILITY=("#3a8a4e" "#1c4a28")
REWARD=("#2d3644" "#161b23")
BOOSTER=("#1f7c80" "#0f4346")

# Writes the final palette PNG.
save() {  # src dst
    mkdir -p "$(dirname "$2")"
    convert "$1" -strip +dither -colors "$COLORS" -define png:exclude-chunks=date,time \
        -define png:compression-level=9 "PNG8:$2.tmp" 2>/dev/null ||
        convert "$1" -strip +dither -colors "$COLORS" "PNG:$2.tmp"
    mv "$2.tmp" "$2"
}

# The rounded tile with a lighter band across its top.
base() {  # dst fill rim
    convert -size ${SIZE}x${SIZE} xc:none \
        -fill "$2" -stroke "$3" -strokewidth 5 -draw "roundrectangle 4,4 123,123 20,20" \
        -stroke none -fill "rgba(255,255,255,0.16)" -draw "roundrectangle 9,9 118,52 15,15" \
        "$1"
}

# White bold text at a fixed size, shrunk only when it would not fit the box,
# with a dark shadow so it reads on any tile.
text_into() {  # img text width height y-offset pointsize [colour]
    convert -background none -font "$BOLD" -fill "${7:-white}" -pointsize "$6" -gravity center -interline-spacing -4 \
        label:"$2" -resize "${3}x${4}>" "$work/t.png"
    convert "$work/t.png" \( +clone -background "#000000" -shadow 70x1+2+2 \) +swap \
        -background none -layers merge +repage "$work/ts.png"
    convert "$1" "$work/ts.png" -gravity center -geometry "+0+$5" -composite "$1"
}

# A family tile: a small caption on top and a big label in the middle.
tile() {  # dst fill rim caption label [pointsize]
    base "$work/b.png" "$2" "$3"
    text_into "$work/b.png" "$4" 100 22 -40 15
    text_into "$work/b.png" "$5" 104 62 10 "${6:-28}"
    save "$work/b.png" "$1"
}

# ---------------------------------------------------------------- weapons
gun_names=(
    0 "UZI" 1 "M4" 2 "SCAR-H" 3 "AWP" 4 "SHOT\nGUN" 5 "P100" 6 "BULL\nPUP" 7 "SNIPER\nRIFLE" 8 "TESLA\nMINI"
    100 "SPREAD" 101 "ROCKET\nCHASER" 102 "FAMAS" 103 "LASER" 104 "SPLIT" 105 "FIRE\nBALL" 106 "TESLA"
    107 "KAME\nPOWER" 108 "FLAME"
)
declare -A GUN_LABEL
for ((i = 0; i < ${#gun_names[@]}; i += 2)); do
    id=${gun_names[i]}
    label=${gun_names[i + 1]}
    GUN_LABEL[$id]=$label
    if ((id >= 100)); then
        tile "$out/Gun/$id.png" "${GUN_SPECIAL[@]}" "SPECIAL" "$label"
    else
        tile "$out/Gun/$id.png" "${GUN_NORMAL[@]}" "GUN" "$label"
    fi
done

tile "$out/Grenade/500.png" "${GRENADE[@]}" "GRENADE" "F1"
tile "$out/Grenade/501.png" "${GRENADE[@]}" "GRENADE" "TET"
tile "$out/Melee Weapon/600.png" "${MELEE[@]}" "MELEE" "KNIFE"
tile "$out/Melee Weapon/601.png" "${MELEE[@]}" "MELEE" "PAN"
tile "$out/Melee Weapon/602.png" "${MELEE[@]}" "MELEE" "GUITAR"

# ---------------------------------------------------------------- enemies and bosses
enemy_names=(
    0 "RIFLE" 1 "GENERAL" 2 "GRENADE" 3 "KNIFE" 4 "SNIPER" 5 "FIRE" 7 "PARA\nCHUTIST" 8 "MONKEY"
    9 "SPIDER" 10 "MARINE" 11 "BAZOOKA" 100 "HELI\nCOPTER" 101 "BOMBER" 102 "TANK" 103 "TANK\nCANNON"
)
for ((i = 0; i < ${#enemy_names[@]}; i += 2)); do
    tile "$out/Enemy Icon/${enemy_names[i]}.png" "${ENEMY[@]}" "ENEMY" "${enemy_names[i + 1]}"
done
boss_names=(
    1000 "MEGA\nTRON" 1001 "MEGA\nTANK" 1002 "VENOM" 1003 "SUB\nMARINE" 1004 "PRO\nFESSOR" 1005 "MONKEY"
    1006 "MONKEY\nMINION"
)
for ((i = 0; i < ${#boss_names[@]}; i += 2)); do
    tile "$out/Enemy Icon/${boss_names[i]}.png" "${BOSS[@]}" "BOSS" "${boss_names[i + 1]}"
done

# ---------------------------------------------------------------- ranks
# Bronze, silver and gold steps of ten levels, so progress shows at a glance.
for level in $(seq 1 30); do
    if ((level <= 10)); then
        fill="#9a5b2b" rim="#553013"
    elif ((level <= 20)); then
        fill="#7d8a96" rim="#3f4851"
    else
        fill="#c09a22" rim="#6a530c"
    fi
    tile "$out/Rank Icon/$level.png" "$fill" "$rim" "RANK" "$level" 48
done

tour_names=("DUCKY" "BRONZE" "SILVER" "GOLD" "PLATI\nNUM" "DIAMOND" "LEGEND")
tour_fill=("#8a8f3a" "#9a5b2b" "#7d8a96" "#c09a22" "#4f9a9a" "#3f78c8" "#8a2fa0")
tour_rim=("#4a4d1c" "#553013" "#3f4851" "#6a530c" "#274f4f" "#1e3d69" "#481655")
for index in $(seq 0 6); do
    tile "$out/Tournament Rank Icon/$index.png" "${tour_fill[index]}" "${tour_rim[index]}" "TIER $((index + 1))" \
        "${tour_names[index]}"
done

# ---------------------------------------------------------------- skills
skill_names=(
    "MELEE\nDMG" "GUN\nDMG" "SPECIAL\nDMG" "STUN" "BIG HP\nDMG" "BOMB"
    "IMMORTAL" "MAX HP" "EVADE" "ARMOR" "LOW HP\nHEAL" "SHIELD"
    "COIN+" "EXP+" "SPEED" "HEAL\nITEM" "GRENADE\nCOOL" "RAGE"
)
for id in $(seq 0 17); do
    if ((id < 6)); then
        colors=("${OFFENSE[@]}") cat="OFFENSE"
    elif ((id < 12)); then
        colors=("${DEFENSE[@]}") cat="DEFENSE"
    else
        colors=("${UTILITY[@]}") cat="UTILITY"
    fi
    # Active skills (5, 11, 17) say so instead of naming the category.
    ((id % 6 == 5)) && cat="ACTIVE"
    base "$work/b.png" "${colors[@]}"
    text_into "$work/b.png" "$cat" 100 22 -40 15
    text_into "$work/b.png" "${skill_names[id]}" 104 62 10 24
    save "$work/b.png" "$out/Skill Unlock/$id.png"
    # Locked: the same tile greyed and dimmed, a padlock where the caption was.
    base "$work/l.png" "${colors[@]}"
    convert "$work/l.png" -colorspace Gray -fill "#1c1c1c" -colorize 40% -colorspace sRGB \
        -fill none -stroke "#d8d8d8" -strokewidth 4 -draw "arc 56,12 72,34 180,360" \
        -fill "#d8d8d8" -stroke none -draw "roundrectangle 51,22 77,42 3,3" \
        -fill "#3a3a3a" -draw "circle 64,31 64,34" -draw "rectangle 63,31 65,38" \
        "$work/l.png"
    text_into "$work/l.png" "${skill_names[id]}" 104 62 10 24 "#9a9a9a"
    save "$work/l.png" "$out/Skill Lock/$id.png"
done

# ---------------------------------------------------------------- rewards
# A dark tile with a glyph and a caption at the foot.
reward_glyph() {  # dst caption draw-args...
    local dst=$1 caption=$2
    shift 2
    base "$work/b.png" "${REWARD[@]}"
    convert "$work/b.png" "$@" "$work/b.png"
    text_into "$work/b.png" "$caption" 104 22 42 14
    save "$work/b.png" "$dst"
}
R="$out/Reward Icon"
reward_glyph "$R/reward_coin.png" "COIN" \
    -fill "#f2c230" -stroke "#9c7410" -strokewidth 5 -draw "circle 64,56 64,22" \
    -fill none -stroke "#c99a1c" -strokewidth 3 -draw "circle 64,56 64,31" \
    -stroke none -fill "#9c7410" -font "$BOLD" -pointsize 40 -gravity center -annotate +0-8 "\$"
reward_glyph "$R/reward_gem.png" "GEM" \
    -fill "#45d0e8" -stroke "#1a6f80" -strokewidth 4 -draw "polygon 64,20 98,46 64,92 30,46" \
    -stroke none -fill "rgba(255,255,255,0.45)" -draw "polygon 64,24 92,46 64,46"
reward_glyph "$R/reward_exp.png" "EXP" \
    -fill "#9b5de5" -stroke "#4d2480" -strokewidth 4 \
    -draw "polygon 64,16 75,44 104,45 81,63 89,92 64,75 39,92 47,63 24,45 53,44" \
    -stroke none -fill white -font "$BOLD" -pointsize 22 -gravity center -annotate +0-8 "XP"
reward_glyph "$R/reward_medal.png" "MEDAL" \
    -fill "#c0392b" -stroke none -draw "polygon 44,14 60,14 70,50 54,50" \
    -fill "#2e6fb0" -draw "polygon 84,14 68,14 58,50 74,50" \
    -fill "#e0b034" -stroke "#8a6a12" -strokewidth 4 -draw "circle 64,66 64,40" \
    -stroke none -fill "#8a6a12" -draw "polygon 64,50 69,62 82,63 72,71 75,84 64,77 53,84 56,71 46,63 59,62"
reward_glyph "$R/reward_tournament_ticket.png" "TICKET" \
    -fill "#e8833a" -stroke "#8a4415" -strokewidth 4 -draw "roundrectangle 18,32 110,84 8,8" \
    -fill "${REWARD[0]}" -stroke none -draw "circle 18,58 18,66" -draw "circle 110,58 110,66" \
    -stroke "#8a4415" -strokewidth 2 -draw "line 40,38 40,78" \
    -stroke none -fill white -font "$BOLD" -pointsize 20 -gravity center -annotate +8-6 "VS"

booster() {  # name label
    base "$work/b.png" "${BOOSTER[@]}"
    text_into "$work/b.png" "BOOSTER" 100 22 -40 15
    text_into "$work/b.png" "$2" 104 62 10 28
    save "$work/b.png" "$R/reward_booster_$1.png"
}
booster hp "HP"
booster damage "DMG"
booster coin_magnet "COIN\nMAGNET"
booster speed "SPEED"
booster critical "CRIT"

# Weapon rewards look like the weapon's own icon.
reward_gun() {  # name gun-id
    local colors=("${GUN_NORMAL[@]}") caption="GUN"
    (($2 >= 100)) && colors=("${GUN_SPECIAL[@]}") caption="SPECIAL"
    tile "$R/reward_gun_$1.png" "${colors[@]}" "$caption" "${GUN_LABEL[$2]}"
}
reward_gun m4 1
reward_gun spread 100
reward_gun scar_H 2
reward_gun bullpup 6
reward_gun kame_power 107
reward_gun sniper_rifle 7
reward_gun tesla_mini 8
reward_gun laser 103
reward_gun flame 108
tile "$R/reward_grenade_f1.png" "${GRENADE[@]}" "GRENADE" "F1"
tile "$R/reward_grenade_tet.png" "${GRENADE[@]}" "GRENADE" "TET"
tile "$R/reward_melee_weapon_pan.png" "${MELEE[@]}" "MELEE" "PAN"
tile "$R/reward_melee_weapon_guitar.png" "${MELEE[@]}" "MELEE" "GUITAR"

count=$(find "$out/Gun" "$out/Grenade" "$out/Melee Weapon" "$out/Enemy Icon" "$out/Rank Icon" \
    "$out/Tournament Rank Icon" "$out/Skill Lock" "$out/Skill Unlock" "$out/Reward Icon" -name '*.png' | wc -l)
echo "make-icons: $count icons in $out"
