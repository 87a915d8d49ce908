# Shared by play.sh and test.sh: installs the Debian packages the game needs (only those that
# are missing, saying which), then configures and builds the game in Release into build/.
# Source it, then call slime_setup.

SLIME_PACKAGES=(
  cmake g++ make pkg-config
  nlohmann-json3-dev libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev zlib1g-dev libsdl2-ttf-dev
  librsvg2-bin fonts-dejavu-core pngquant optipng fonttools
  xvfb xauth xdotool x11-utils imagemagick
  clang libclang-rt-14-dev
)
# The benchmarks' besides: callgrind counts the instructions of a scene-load frame (bench/run.sh),
# hyperfine times the headless launch (bench/launch.sh), jq stacks a scene for bench/figures.sh.
SLIME_BENCH_PACKAGES=(valgrind hyperfine jq)

# slime_missing_packages [package...]: those of the list (default: the game's) not installed.
slime_missing_packages() {
  local p missing=()
  (($#)) || set -- "${SLIME_PACKAGES[@]}"
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

# slime_install_packages [package...]: installs those of the list (default: the game's) that are
# missing.
slime_install_packages() {
  local missing
  missing=$(slime_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing missing Debian packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "These packages are missing and I am not root (and there is no sudo): $missing" >&2
      return 1
    fi
  fi
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

slime_build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSLIME_ASSETS=ON -DSLIME_SANITIZE=OFF "$@" >/dev/null &&
    cmake --build build -j"$jobs"
}

# The game alone and what it shows and plays: the program, its window, sound and text modules,
# the pictures, the gallery's labels, the sounds, the scenes and the notices' font; none of the
# tests, benchmarks or tools (what play.sh needs: a third of the whole build's steps).
SLIME_GAME_TARGETS=(slime slime_sdl slime_sound slime_text slime_art slime_labels slime_sounds)
slime_build_game() {
  local jobs targets=() t known
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSLIME_ASSETS=ON -DSLIME_SANITIZE=OFF "$@" >/dev/null || return 1
  # A build made without the window's modules (SLIME_SDL_MODULE=OFF) has no such targets.
  known=$(cmake --build build --target help 2>/dev/null || true)
  for t in "${SLIME_GAME_TARGETS[@]}"; do
    if grep -qx "\.\.\. $t" <<<"$known"; then targets+=("$t"); fi
  done
  cmake --build build -j"$jobs" --target "${targets[@]}"
}

slime_setup() {
  slime_install_packages && slime_build "$@"
}
