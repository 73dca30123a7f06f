#!/usr/bin/env bash
# Regenerates the planet, the about card, the one-page help picture, the
# tab-button pictures, the interface sounds, the program icon and the
# installer's side picture.
# Deterministic: fixed seeds, so a re-run reproduces the committed files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)

packages=(python3 python3-numpy python3-pil fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Debian's interpreter: the apt-installed numpy and Pillow live there, not in
# whatever python3 happens to come first on PATH.
py=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1   # leave no __pycache__ in the tree
images="$top/assets/Resources/images"
sounds="$top/assets/Resources/sounds"
mkdir -p "$images" "$sounds"
cd "$here"
echo "planet..."; "$py" planet.py "$images/Orvelle.png" 1024
echo "about card..."; "$py" about.py "$images/Orvelle.png" "$images/about.png"
echo "help picture..."; "$py" helppage.py "$images/Orvelle.png" "$images/help.jpg"
echo "tab pictures..."; "$py" tabicons.py "$images"
echo "sounds..."; "$py" sounds.py "$sounds"
echo "program icon..."; "$py" icon.py "$top/app/Orvelle.ico"
echo "installer picture..."; "$py" wizard.py "$top/tools/installer/wizard.bmp"
echo "done"
