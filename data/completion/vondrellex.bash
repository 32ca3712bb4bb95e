# bash completion of vondrellex                              -*- shell-script -*-
#
# Completes the options, the module after --calc (its number or its English
# name), the input symbols of that module as SYMBOL= (those not given yet),
# and the values of --lang, --series, --parts, --tolerance and --target, and a
# file name after --pdf. Plain bash: it
# needs nothing from the bash-completion package but the place it is loaded
# from. The build puts the tables below in from the calculation core.

@COMPLETION_TABLES@

# The module that the argument after --calc names, as 1..N (nothing when it
# names none): a number, module_NN, or an English name in any case, quoted or
# with escaped blanks.
_vondrellex_module() {
    local word=$1 i
    word=${word//\\/}
    word=${word#[\"\']}
    word=${word%[\"\']}
    word=${word,,}
    if [[ $word =~ ^(module_)?0*([0-9]{1,2})$ ]]; then
        i=${BASH_REMATCH[2]}
        ((i >= 1 && i <= ${#_vondrellex_module_names[@]})) && echo "$i"
        return
    fi
    for i in "${!_vondrellex_module_names[@]}"; do
        [[ ${_vondrellex_module_names[i],,} == "$word" ]] && { echo $((i + 1)); return; }
    done
}

_vondrellex() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local i calc=0 option=$prev joined=
    COMPREPLY=()

    # "--series=E2": bash splits the word at "=", so the option stands two
    # words back.
    if [[ $cur == = ]]; then
        option=$prev cur= joined=1
    elif [[ $prev == = ]] && ((COMP_CWORD >= 2)); then
        option=${COMP_WORDS[COMP_CWORD - 2]} joined=1
    fi

    case $option in
    --lang | -l | --LANG)
        # The language is read from "--lang CODE" pairs only.
        [[ -z $joined ]] && COMPREPLY=($(compgen -W "${_vondrellex_languages[*]}" -- "$cur"))
        return ;;
    --series)
        COMPREPLY=($(compgen -W "${_vondrellex_series[*]}" -- "${cur^^}"))
        return ;;
    --parts)
        COMPREPLY=($(compgen -W "1 2" -- "$cur"))
        return ;;
    --tolerance)
        COMPREPLY=($(compgen -W "0.1 0.5 1 2 5 10" -- "$cur"))
        return ;;
    --target)
        COMPREPLY=($(compgen -W "0 0.01 0.05 0.1 0.5 1" -- "$cur"))
        return ;;
    --pdf)
        COMPREPLY=($(compgen -f -- "$cur"))
        compopt -o filenames 2>/dev/null
        return ;;
    esac
    # The value of SYMBOL=VALUE: nothing to offer.
    [[ $prev == = || $cur == = ]] && return

    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == --calc ]] && { calc=$i; break; }
    done

    if ((calc == 0)); then
        # -o starts the window: no --calc after it.
        local window=
        for ((i = 1; i < COMP_CWORD; i++)); do
            [[ ${COMP_WORDS[i]} == -o || ${COMP_WORDS[i]} == --offline ]] && window=1
        done
        if ((COMP_CWORD == 1)); then
            COMPREPLY=($(compgen -W "-h --help -v --version -o --offline --lang -l --calc --list" -- "$cur"))
        elif [[ -n $window ]]; then
            COMPREPLY=($(compgen -W "--lang -l" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "--lang -l --calc" -- "$cur"))
        fi
        return
    fi

    # The module: its number, or its name (quoted by readline as a file
    # name would be, so that the blanks stay in one argument).
    if ((COMP_CWORD == calc + 1)); then
        local typed=${2-$cur}
        if [[ -z $typed || $typed == [0-9]* ]]; then
            COMPREPLY=($(compgen -W "$(seq 1 ${#_vondrellex_module_names[@]})" -- "$typed"))
        else
            local name
            typed=${typed//\\/}
            typed=${typed,,}
            for name in "${_vondrellex_module_names[@]}"; do
                [[ ${name,,} == "$typed"* ]] && COMPREPLY+=("$name")
            done
            compopt -o filenames 2>/dev/null
        fi
        return
    fi

    # After the module: its inputs not given yet, as SYMBOL=, and the options.
    local module symbol words=()
    module=$(_vondrellex_module "${COMP_WORDS[calc + 1]}")
    if [[ -n $module ]]; then
        for symbol in ${_vondrellex_module_inputs[module - 1]}; do
            for ((i = calc + 2; i < COMP_CWORD; i++)); do
                [[ ${COMP_WORDS[i]} == "$symbol" && ${COMP_WORDS[i + 1]} == = ]] && continue 2
            done
            words+=("$symbol=")
        done
    fi
    words+=(--tolerance --series --parts --target --json --spice --bom --pdf --lang -l)
    COMPREPLY=($(compgen -W "${words[*]}" -- "$cur"))
    [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    return 0
}
complete -F _vondrellex vondrellex
