#!/usr/bin/env bash
# Takes screenshots of the learner's tools as a player sees them, under Xvfb with the openbox window
# manager: the review of a test just played, a question of the practice round started from it, and the
# Progress window over a few weeks of tests. Plays a whole test with the keyboard, answering from the list's
# English words in turn (so most answers are wrong), opens the review with its button and practises the
# mistakes; Scores > Progress is opened first, over the earlier tests. The PNGs go to docs/ (or the folder given). Needs
# `scripts/install-deps.sh --screenshots`.
#
#   bench/learner-screenshots.sh [path/to/tavelo] [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/src/tavelo}")"
shots="$(realpath -m "${2:-docs}")"

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$program" "$shots"
fi

mkdir -p "$shots"
work="$(mktemp -d)"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1

# Thirty everyday pairs.
pairs=("the cat	le chat" "the dog	le chien" "the house	la maison" "the bread	le pain" "the water	l'eau"
    "the apple	la pomme" "the book	le livre" "the car	la voiture" "the tree	l'arbre" "the sea	la mer"
    "the sun	le soleil" "the moon	la lune" "the school	l'école" "the city	la ville" "the street	la rue"
    "the friend	l'ami" "the window	la fenêtre" "the door	la porte" "the table	la table" "the chair	la chaise"
    "the cheese	le fromage" "the milk	le lait" "the flower	la fleur" "the bird	l'oiseau" "the river	la rivière"
    "the mountain	la montagne" "the train	le train" "the night	la nuit" "the morning	le matin"
    "the key	la clé")
mkdir -p "$work/config/Tavelo" "$work/data/Tavelo"
printf '%s\n' "${pairs[@]}" >"$work/config/Tavelo/tavelomaintenance3.txt"
# Six weeks of earlier tests, getting better, with the words that were missed.
{
    points=(22 31 28 40 46 43 55 61 58 70 76 82)
    for i in "${!points[@]}"; do
        day=$(date -d "$((84 - i * 7)) days ago" +%Y-%m-%dT18:30:00%:z)
        line="$day	${points[$i]}"
        for j in $(seq 0 19); do
            pair="${pairs[$(((i * 7 + j * 3) % 30))]}"
            french="${pair#*	}"
            if ((j < (100 - points[i]) / 6)); then line+="	-$french"; else line+="	+$french"; fi
        done
        printf '%s\n' "$line"
    done
} >"$work/data/Tavelo/tavelohistory.txt"

XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" "$program" &
pid=$!
until xdotool search --onlyvisible --name '^Tavelo$' >/dev/null 2>&1; do sleep 0.1; done
sleep 1
main=$(xdotool search --onlyvisible --name '^Tavelo$' | head -1)
xdotool windowactivate --sync "$main"

# Progress, from the Scores menu: from File, Right twice reaches Scores, and Up wraps to its last item.
xdotool key alt+f
sleep 0.3
xdotool key Right Right
sleep 0.3
xdotool key Up Return
sleep 1
import -window root "$shots/progress.png"
xdotool key Escape
sleep 0.5
xdotool windowactivate --sync "$main"

xdotool key Return # Start Test is the default button
sleep 0.5
for question in $(seq 1 20); do
    pair="${pairs[$(((question * 7) % 30))]}"
    xdotool type --delay 15 "${pair%%	*}"
    xdotool key Return # My Answer
    sleep 0.4
    if ((question < 20)); then
        xdotool key Return # Next, after a wrong answer; after a right one the window moves on by itself
    fi
    sleep 1.2
done
sleep 1
# A score in the top ten asks for a name first.
if xdotool search --onlyvisible --name 'Congratulations' >/dev/null 2>&1; then
    xdotool type --delay 30 Ada
    xdotool key Return
    sleep 1
    xdotool windowactivate --sync "$main"
fi

# The Review button sits at the bottom right of the window's content, below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" 485 $((HEIGHT - 335 + 296)) click 1
sleep 1
import -window root "$shots/review.png"

# Practise These is the review's second button: Tab from the list, past Say It.
xdotool key Tab Tab Return
sleep 1.5
import -window root "$shots/practice.png"
kill -TERM "$pid"
wait "$pid" || true
echo "screenshots in $shots"
