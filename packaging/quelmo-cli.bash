# Bash completion of quelmo-cli: its options, the commands, each command's
# options and the fixed values some of them take. Installed as
# share/bash-completion/completions/quelmo-cli, where bash-completion loads
# it the first time quelmo-cli is completed; it needs nothing of
# bash-completion's own and may also be sourced by hand.

_quelmo_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev="" option=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    # bash parts "--mode=hi" into "--mode", "=" and "hi".
    if [[ $cur == "=" ]]; then
        option=$prev
        cur=""
    elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    else
        option=$prev
    fi

    # The command is the first word after the program's own options.
    local i=1 command=""
    while ((i < COMP_CWORD)); do
        case ${COMP_WORDS[i]} in
            --db)
                if [[ ${COMP_WORDS[i + 1]} == "=" ]]; then
                    ((i += 3))
                else
                    ((i += 2))
                fi
                continue
                ;;
            -*) ;;
            *)
                command=${COMP_WORDS[i]}
                break
                ;;
        esac
        ((i++))
    done

    local words=""
    case $command:$option in
        :--db | report:-o | report:--output)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return 0
            ;;
        generate:--mode) words="high super classic combination poetry pet english" ;;
        generate:--sex) words="男 女" ;;
        generate:--length) words="1 2" ;;
        generate:--pattern) words="AA 小A A儿 阿A" ;;
        generate:--style) words="1 2 3" ;;
        generate:--family | generate:--second | generate:--third | generate:--filter-second | \
            generate:--filter-third | generate:--require | generate:--exclude | \
            generate:--given-elements | generate:--chars | generate:--poem-chars | generate:--ticked | \
            generate:--given | generate:--seed)
            # Free text: nothing to offer.
            return 0
            ;;
    esac

    if [[ -z $words ]]; then
        case $command in
            "")
                if [[ $cur == -* ]]; then
                    words="--db --help -h --version"
                else
                    words="chart generate lookup report score tables terms"
                fi
                ;;
            chart) words="--json --batch --help" ;;
            generate)
                words="--mode --family --sex --length --second --third --filter-second --filter-third
                       --require --exclude --given-elements --chars --poem-chars --ticked --pattern
                       --given --style --seed --all-chars --json --help"
                ;;
            lookup) words="--json --help" ;;
            report) words="-o --output --help" ;;
            score) words="--json --hints --help" ;;
            tables | terms) words="--help" ;;
            *) return 0 ;;
        esac
        # The operands of a command are names and dates: only options are
        # offered, once a dash is typed.
        [[ -n $command && $cur != -* ]] && return 0
    fi
    COMPREPLY=($(compgen -W "$words" -- "$cur"))
    return 0
}

complete -F _quelmo_cli quelmo-cli
