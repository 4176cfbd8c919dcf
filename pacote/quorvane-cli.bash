# bash completion for quorvane-cli.
#
# The commands and each command's options and switches come from the
# program's own --help (the commands section and the usage lines), so a
# new option needs no change here. The help is in the build's language:
# it is read by its layout, not by its headings' words. /DIR= completes a
# folder; after an option that takes a file, bash's file names.

# Words of the usage of `PROGRAM [COMMAND] --help` that are typed as written.
_quorvane_cli_palavras() {
    local programa=$1 comando=${2-}
    if [[ -z $comando ]]; then
        # The lines "  NAME  summary" under the first heading ("Commands:").
        "$programa" --help 2>/dev/null | sed -n '/^[^ ].*:$/,/^$/s/^  \([a-z][a-z]*\)  .*/\1/p'
        echo --help --version
        return
    fi
    # The usage is the help's first line ("Usage: quorvane-cli COMMAND ...")
    # and the indented lines after it: another form of the command, or the
    # rest of the one above.
    "$programa" "$comando" --help 2>/dev/null | awk -v comando="$comando" '
        BEGIN { print "--help"; visto["--help"] = 1 }
        NR == 1 && !/ quorvane-cli / { exit }
        NR > 1 && !/^ / { exit }
        {
            depois = !/ quorvane-cli /
            gsub(/[][|(){}]/, " ")
            for (i = 1; i <= NF; i++) {
                p = $i
                if (!depois) { depois = (p == comando); continue }
                if (p ~ /^\/[A-Z]+=[a-z]/) sub(/=.*/, "=", p)
                if ((p ~ /^--[a-z]/ || p ~ /^\/[A-Z]+(=[A-Z]*)?$/ || p ~ /^[a-z]+$/) && !visto[p]++) print p
            }
        }'
}

_quorvane_cli() {
    local programa=$1 cortada=$2
    local linha=${COMP_LINE:0:COMP_POINT}
    # The whole word under the cursor: bash cuts words at "=" and ":" too,
    # and replaces only the part after the last of them ($2).
    local atual=${linha##*[[:space:]]}
    local -a antes
    read -ra antes <<<"${linha%"$atual"}"

    COMPREPLY=()
    if ((${#antes[@]} <= 1)); then
        mapfile -t COMPREPLY < <(compgen -W "$(_quorvane_cli_palavras "$programa")" -- "$atual")
    elif [[ ${antes[1]} != -* ]]; then
        if [[ $atual == /DIR=* ]]; then
            local pasta
            while IFS= read -r pasta; do
                COMPREPLY+=("/DIR=$pasta/")
            done < <(compgen -d -- "${atual#/DIR=}")
        else
            mapfile -t COMPREPLY < <(compgen -W "$(_quorvane_cli_palavras "$programa" "${antes[1]}")" -- "$atual")
        fi
    fi
    # No blank after "/DIR=", "/EXE=" or a folder: the word goes on.
    local palavra
    for palavra in "${COMPREPLY[@]}"; do
        if [[ $palavra == *[=/] ]]; then
            compopt -o nospace 2>/dev/null
            break
        fi
    done
    local prefixo=${atual%"$cortada"}
    COMPREPLY=("${COMPREPLY[@]#"$prefixo"}")
}

complete -o default -F _quorvane_cli quorvane-cli
