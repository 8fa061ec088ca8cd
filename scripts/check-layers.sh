#!/usr/bin/env bash
# Refuses a wrong-way include: every folder of the programs may include the
# project's headers of the folders listed beside it only, so a window-free
# unit never reaches into a window, and the updater and the server never
# into the client. The first rule whose folder holds the file is its rule.
# Tests, benchmarks and fuzz targets may include any layer.
set -euo pipefail
cd "$(dirname "$0")/.."

rules=(
  "client/main/picture: client/main/picture"
  "client/core: client/core platform/core script_words"
  "client: client platform resources script_words updater/core"
  "updater/core: updater/core"
  "updater: updater platform resources"
  # The server by layers: HTTP knows nothing of what it carries, the store
  # and the accounts nothing of the endpoints that use them.
  "server/http: server/http"
  "server/store: server/store server/accounts"
  "server/accounts: server/accounts server/store"
  "server/endpoints: server/endpoints server/http server/store server/accounts server/pages"
  "server/pages: server/pages server/endpoints server/http server/store server/accounts script_words"
  "server/seed: server/seed server/store server/accounts server/pages"
  "server/release: server/release server/store updater/core"
  "server: server script_words updater/core"
  "script_words: script_words"
  "platform/core: platform/core"
  "platform/ui: platform/ui platform/core"
  "resources: resources"
)

# Sets `rule` to the rule of a file, "folder: allowed...", or to nothing.
rule_of() {
  local file=$1
  for rule in "${rules[@]}"; do
    [[ $file == "${rule%%:*}"/* ]] && return
  done
  rule=""
}

allowed() {
  local include=$1 folder
  shift
  # A name without a folder is the including file's own neighbour.
  [[ $include != */* ]] && return 0
  for folder in "$@"; do
    [[ $include == "$folder"/* ]] && return 0
  done
  return 1
}

mapfile -t files < <(find client platform resources script_words server updater \
  \( -name '*.cpp' -o -name '*.h' \) | sort)
wrong=0
for file in "${files[@]}"; do
  rule_of "$file"
  [ -n "$rule" ] || { echo "$file: no layer rule covers it"; wrong=1; }
done

while IFS=: read -r file line include; do
  rule_of "$file"
  read -r -a folders <<<"${rule#*:}"
  include=${include#*\"}
  include=${include%\"*}
  if ! allowed "$include" "${folders[@]}"; then
    echo "$file:$line: includes $include; ${rule%%:*} may include only ${folders[*]}"
    wrong=1
  fi
done < <(grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${files[@]}")

if [ "$wrong" != 0 ]; then
  echo "wrong-way includes found (rules in scripts/check-layers.sh)"
  exit 1
fi
echo "layers: every include goes the right way"
